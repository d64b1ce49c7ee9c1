#pragma once

#include "platform/display/display.h"
#include "platform/display/x11_clipboard.h"
#include "platform/display/x11_keyboard.h"

namespace platform {

/// The X side of Display. One thread at a time may use it.
class X11Window {
public:
    X11Window(const std::string& title, Size size, std::function<void()> on_restored);
    X11Window(const X11Window&) = delete;
    X11Window& operator=(const X11Window&) = delete;
    ~X11Window();

    [[nodiscard]] const X11Connection& connection() const { return connection_; }
    [[nodiscard]] X11Clipboard& clipboard() { return clipboard_; }

    /// What the window holds. Changes appear with show_picture().
    [[nodiscard]] Bitmap& picture() { return picture_; }
    void show_picture(const Rect& area);

    void set_presence(Presence presence);
    void set_cursor(SystemCursor cursor) const;
    void set_icon(const Bitmap& icon) const;
    void reset_idle_time() const;

    /// Sends what was asked of the server, and handles what has come from it. Does not wait.
    void handle_events();

private:
    void introduce(const std::string& title) const;
    void ask_for_keyboard() const;
    void handle(XEvent& event);

    X11Connection connection_;
    ::Display* display_;
    Bitmap picture_;
    ::Window window_;
    GC context_;
    X11Keyboard keyboard_;
    X11Clipboard clipboard_;
    std::function<void()> on_restored_;
    std::optional<unsigned long> iconify_request_; ///< Its serial number, while it holds.
};

} // namespace platform
