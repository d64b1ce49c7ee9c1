#pragma once

#include "platform/shell/views/shell_window.h"

namespace platform {

/// A see-through window over the whole screen that takes all input until it closes: the ground
/// that a menu or a message box floats on. Its coordinates are the screen's.
class Overlay : public ShellWindow {
public:
    /// Handles messages until the overlay is closed or the device is switched off. A message that
    /// ends a modal loop of the program's closes it too, and is posted again for that loop.
    void run();

    /// Takes it off the screen at once, even if `run` has an inner loop to wait for.
    void close();

    /// The window whose menu this is; none for a message box.
    [[nodiscard]] WindowHandle owner() const { return owner_; }

    virtual void on_key_down(const Message& message) = 0;

    /// Acts as if what is labelled `caption` were tapped. False when nothing is.
    virtual bool choose(std::u16string_view caption) = 0;

protected:
    /// There must be a shell.
    explicit Overlay(WindowHandle owner);

private:
    WindowHandle owner_;
    bool is_open_ = false;
};

} // namespace platform
