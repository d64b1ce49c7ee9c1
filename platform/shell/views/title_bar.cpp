/*
 * Mirrors the foreground window in a bar at the top of the screen. `refresh` compares that
 * window's text and button with the copies kept here and repaints on a difference; it has to be
 * called, as nothing here watches the windows. Painting and hit testing both work from the stored
 * button, and a tap is passed on to the program as a posted message.
 */
#include "platform/shell/views/title_bar.h"

#include "platform/device/device.h"
#include "platform/shell/shell_calls.h"
#include "platform/shell/views/theme.h"
#include "platform/shell/work_area.h"

namespace platform {
namespace {

using theme::px;

constexpr double caption_margin = 8;
constexpr double button_margin = 4;
constexpr double ok_width = 44;
constexpr double close_width = 30;

} // namespace

TitleBar::TitleBar()
    : ShellWindow({0, 0, device().screen.width, bar_height()}, Layer::Topmost)
{}

void TitleBar::refresh()
{
    // Handles of destroyed windows are dropped here, so a program need not withdraw its OK button
    // before it closes a window.
    std::erase_if(windows_with_ok_, [](WindowHandle window) { return !IsWindow(window); });

    std::u16string caption = GetWindowText(GetForegroundWindow());
    const Button button = button_for(GetForegroundWindow());
    if (caption == caption_ && button == button_)
        return;
    caption_ = std::move(caption);
    button_ = button;
    invalidate();
}

void TitleBar::show_ok_for(WindowHandle window, bool show)
{
    if (show)
        windows_with_ok_.insert(window);
    else
        windows_with_ok_.erase(window);
    refresh();
}

void TitleBar::paint(const DeviceContext& dc) const
{
    Rect area = bounds();
    FillRect(dc, area, theme::hairline);
    // Leaves the bottom row of pixels in the hairline colour, as a line under the bar.
    area.bottom -= 1;
    FillRect(dc, area, theme::surface);

    const Rect face = button_area().inset(px(button_margin), px(button_margin));
    if (button_ == Button::Ok)
        theme::draw_ok_button(dc, face, is_pressed(0));
    if (button_ == Button::Close) {
        if (is_pressed(0))
            RoundRect(dc, face, px(button_margin), theme::selection);
        theme::draw_mark(dc, theme::Mark::Cross, face.center(),
                         is_pressed(0) ? theme::text : theme::dim_text);
    }

    area.right -= button_area().width();
    theme::draw_label(dc, theme::bold_font(), theme::text, caption_,
                      area.inset(px(caption_margin), 0));
}

void TitleBar::on_button(size_t /*button*/)
{
    // Asked for at the time of the tap, while `button_` dates from the last `refresh`.
    const WindowHandle foreground = GetForegroundWindow();
    if (button_ == Button::Ok)
        PostMessage({.window = foreground, .id = MessageId::Command, .number = ok_command});
    else
        PostMessage({.window = foreground, .id = MessageId::Close});
}

TitleBar::Button TitleBar::button_for(WindowHandle window) const
{
    // The order decides: a disabled window gets no button even if it asked for OK, and OK takes
    // precedence over the close button of a system menu.
    if (device().edition != Edition::PocketPC || !IsWindowEnabled(window))
        return Button::None;
    if (windows_with_ok_.contains(window))
        return Button::Ok;
    return GetWindowOptions(window).has_system_menu ? Button::Close : Button::None;
}

Rect TitleBar::button_area() const
{
    // An empty area has no point to tap and no width, so the caption gets the whole bar.
    if (button_ == Button::None)
        return {};
    Rect area = bounds();
    area.left = area.right - px(button_ == Button::Ok ? ok_width : close_width);
    return area;
}

} // namespace platform
