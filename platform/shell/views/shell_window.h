#pragma once

#include "platform/windows/window.h"

namespace platform {

/// One of the shell's own windows, none of which is ever active. It may have buttons, known by
/// their index, that act when the stylus is lifted where it came down.
class ShellWindow {
public:
    ShellWindow(const ShellWindow&) = delete;
    ShellWindow& operator=(const ShellWindow&) = delete;
    virtual ~ShellWindow();

    void invalidate() const { InvalidateRect(window_); }

protected:
    ShellWindow(const Rect& rect, Layer layer, bool is_translucent = false);

    [[nodiscard]] WindowHandle window() const { return window_; }
    [[nodiscard]] Rect bounds() const { return GetClientRect(window_); }
    [[nodiscard]] bool is_pressed(size_t button) const { return is_over_ && pressed_ == button; }

    virtual void on_message(const Message& message);

private:
    virtual void paint(const DeviceContext& dc) const = 0;
    /// What each button answers to; empty for one that is disabled.
    [[nodiscard]] virtual std::vector<Rect> button_areas() const { return {}; }
    virtual void on_button(size_t /*button*/) {}

    [[nodiscard]] std::optional<size_t> button_at(Point point) const;
    void on_stylus_down(Point point);
    void on_stylus_up(Point point);
    void show_pressed(bool is_over);

    WindowHandle window_ = no_window;
    std::optional<size_t> pressed_;
    bool is_over_ = false;
};

} // namespace platform
