#pragma once

#include "platform/display/x11_connection.h"
#include "platform/messages/virtual_key.h"

#include <map>
#include <string>

namespace platform {

/// Turns the desktop's key events into the device's keys and text, through the user's input method.
class X11Keyboard {
public:
    X11Keyboard(const X11Connection& connection, ::Window window);
    X11Keyboard(const X11Keyboard&) = delete;
    X11Keyboard& operator=(const X11Keyboard&) = delete;
    ~X11Keyboard();

    void on_key(XKeyEvent& event);
    void on_focus(bool has_focus);

private:
    [[nodiscard]] std::u16string text_of(XKeyEvent& press) const;

    XIM method_;
    XIC context_ = nullptr;
    std::map<unsigned, VirtualKey> held_keys_; ///< By key code.
};

} // namespace platform
