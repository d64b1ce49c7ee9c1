#pragma once

#include "platform/drawing/bitmap.h"
#include "support/process.h"

namespace test {

/// A real X server of the test's own, without a window manager. DISPLAY names it meanwhile. A
/// program's window opens in its top left corner and gets the keys while the pointer is over it.
class XServer {
public:
    XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    ~XServer();

    /// Runs xdotool, which must succeed, and returns its output.
    std::string xdotool(std::vector<std::string> arguments) const;

    /// The window with this title, if it is on the screen.
    [[nodiscard]] std::optional<unsigned long> find_window(const std::string& title) const;

    /// Waits for the window to appear, and puts the pointer into its top left corner.
    unsigned long await_window(const std::string& title) const;

    /// What the screen shows from its top left corner on, every pixel opaque.
    [[nodiscard]] platform::Bitmap capture(platform::Size size) const;

    [[nodiscard]] bool has_icon(unsigned long window) const;

    /// Does what a window manager does when the user closes the window.
    void close_window(unsigned long window) const;

    /// Ends the server under its clients.
    void stop();

private:
    Process process_;
    ScopedVariable display_;
    ScopedVariable locale_{"LC_ALL", "C.UTF-8"};
    ScopedVariable sanitizer_options_;
};

} // namespace test
