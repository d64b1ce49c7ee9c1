/*
 * Paints what lies behind the other windows: an emblem and, while no window is in the foreground
 * but a visible normal one exists, that window's text with a hint. refresh() looks the text up and
 * keeps it, and paint() draws from the kept value alone, so a change among the windows shows only
 * after a refresh.
 */
#include "platform/shell/views/backdrop.h"

#include "platform/shell/views/theme.h"
#include "platform/shell/work_area.h"

#include <array>
#include <utility>

namespace platform {
namespace {

using theme::px;

constexpr double line_height = 18;

std::optional<std::u16string> minimized_window_text()
{
    if (GetForegroundWindow() != no_window)
        return std::nullopt;
    for (const WindowHandle window : EnumWindows()) {
        const WindowOptions options = GetWindowOptions(window);
        if (options.layer == Layer::Normal && options.is_visible)
            return options.text;
    }
    return std::nullopt;
}

/// A sound wave that stands on `foot`.
void draw_emblem(const DeviceContext& dc, Point foot, Color color)
{
    constexpr std::array half_heights{4, 10, 20, 13, 17, 8, 4};
    const int middle = foot.y - px(std::ranges::max(half_heights));
    const int width = px(4);
    const int pitch = 2 * width;
    // Centres the strokes on `foot`, leaving out the gap after the last. At a scale of 1, seven
    // strokes span 8 * 7 - 4 = 52 and start 26 to the left.
    int left = foot.x - (pitch * static_cast<int>(half_heights.size()) - width) / 2;
    for (const int half_height : half_heights) {
        const Rect stroke{left, middle - px(half_height), left + width, middle + px(half_height)};
        RoundRect(dc, stroke, width / 2, color);
        left += pitch;
    }
}

} // namespace

Backdrop::Backdrop()
    : ShellWindow(work_area(), Layer::Backdrop)
{}

void Backdrop::refresh()
{
    // exchange() returns the old text, and the right operand is a reference that is read after the
    // new text is stored, so this compares old with new.
    if (std::exchange(minimized_, minimized_window_text()) != minimized_)
        invalidate();
}

void Backdrop::paint(const DeviceContext& dc) const
{
    FillRect(dc, bounds(), theme::background);
    const Point center = bounds().center();
    draw_emblem(dc, center, minimized_ ? theme::accent : theme::hairline);
    if (!minimized_)
        return;

    const Rect line = Rect::at({0, center.y + px(10)}, {bounds().width(), px(line_height)});
    theme::draw_label(dc, theme::bold_font(), theme::text, *minimized_, line, HAlignment::Center);
    theme::draw_label(dc, theme::font(), theme::dim_text, u"Press any key to return",
                      line.moved({0, line.height()}), HAlignment::Center);
}

} // namespace platform
