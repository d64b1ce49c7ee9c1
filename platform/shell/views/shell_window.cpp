/*
 * Routes a window's messages to the object that owns it, and turns stylus messages into taps on
 * the buttons that a derived class lays out. The press lives in `pressed_` from stylus down until
 * the capture is lost, while `is_over_` says whether it shows as pressed at the moment.
 */
#include "platform/shell/views/shell_window.h"

#include <utility>

namespace platform {

ShellWindow::ShellWindow(const Rect& rect, Layer layer, bool is_translucent)
    : window_(CreateWindow(
          {.name = u"Shell"},
          {.rect = rect, .is_visible = true, .layer = layer, .is_translucent = is_translucent}))
{
    SetWindowProcedure(window_, [this](const Message& message) {
        on_message(message);
        return 0;
    });
}

ShellWindow::~ShellWindow()
{
    // The procedure holds `this`, and the derived part with its `paint` is already gone here, so
    // it is replaced before destruction can send more messages.
    SetWindowProcedure(window_, DefWindowProc);
    DestroyWindow(window_);
}

void ShellWindow::on_message(const Message& message)
{
    switch (message.id) {
    case MessageId::Paint:
        return paint(BeginPaint(window_));
    case MessageId::LButtonDown:
        return on_stylus_down(message.point);
    case MessageId::MouseMove:
        return show_pressed(pressed_ && button_at(message.point) == pressed_);
    case MessageId::LButtonUp:
        return on_stylus_up(message.point);
    case MessageId::CaptureChanged:
        show_pressed(false);
        return pressed_.reset();
    default:
        return;
    }
}

std::optional<size_t> ShellWindow::button_at(Point point) const
{
    const std::vector<Rect> areas = button_areas();
    for (size_t button = 0; button < areas.size(); ++button) {
        if (areas[button].contains(point))
            return button;
    }
    return std::nullopt;
}

void ShellWindow::on_stylus_down(Point point)
{
    SetCapture(window_);
    pressed_ = button_at(point);
    show_pressed(pressed_.has_value());
}

void ShellWindow::on_stylus_up(Point point)
{
    // Copied first, because releasing the capture brings `CaptureChanged`, which clears
    // `pressed_`.
    const std::optional<size_t> pressed = pressed_;
    if (GetCapture() == window_)
        ReleaseCapture();
    if (pressed && button_at(point) == pressed)
        on_button(*pressed);
}

void ShellWindow::show_pressed(bool is_over)
{
    // Stylus moves come in great numbers, so only a real change causes a repaint.
    if (std::exchange(is_over_, is_over) != is_over)
        invalidate();
}

} // namespace platform
