/*
 * Turns the shell's nominal lengths into device pixels and draws the shared pieces with them:
 * labels, marks, cards and the OK button. Everything goes through one scale, worked out afresh
 * from the screen and bar height on each call, so nothing here holds state.
 */
#include "platform/shell/views/theme.h"

#include "platform/shell/work_area.h"

#include <cmath>
#include <initializer_list>
#include <vector>

namespace platform::theme {
namespace {

constexpr double font_height = 12;
constexpr double stroke_width = 1.5;
constexpr double card_radius = 7;
constexpr double shadow_reach = 8;
constexpr double shadow_drop = 2;
constexpr int shadow_layers = 8;
constexpr int shadow_opacity_step = 3;
constexpr std::uint8_t dimming_opacity = 96;

/// Follows the screen's scale, as the forms do; and within it the height of the bars, but keeps
/// text readable on the smallest screens.
double scale()
{
    constexpr int usual_bar_height = 26;
    constexpr double smallest = 0.83;
    if (bar_height() == 0)
        return 1;
    const int times = screen_scale();
    const double bar_at_one = static_cast<double>(bar_height()) / times;
    // A 176 by 220 Smartphone has a bar of 20 at scale 1, so lengths shrink to 0.83 and the font
    // of 12 becomes 10 pixels.
    if (bar_at_one < usual_bar_height)
        return smallest * times;
    // Rounds to half steps. On a 480 by 640 Smartphone the bar of 54 is 27 at scale 1, which
    // rounds to 1 and gives 2 in all.
    return std::round(2.0 * bar_at_one / usual_bar_height) / 2 * times;
}

void stroke(const DeviceContext& dc, Point center, Color color, std::initializer_list<Point> path)
{
    std::vector<Point> points;
    for (const Point point : path)
        points.push_back(center + Point{px(point.x), px(point.y)});
    Polyline(dc, points, stroke_width * scale(), color);
}

} // namespace

int px(double length)
{
    // Each length is rounded by itself, so sums must be built from the same parts as the drawing.
    // At 0.83, two paddings of 14 make 12 + 12 = 24, but a single 28 makes 23.
    return static_cast<int>(std::lround(length * scale()));
}

Font font()
{
    return Font({.height = px(font_height)});
}

Font bold_font()
{
    return Font({.height = px(font_height), .bold = true});
}

void draw_label(const DeviceContext& dc, const Font& font, Color color, std::u16string_view label,
                const Rect& box, HAlignment alignment)
{
    DrawText(dc, font, color, with_ellipsis(font, label, box.width() + 1), box, alignment);
}

void draw_mark(const DeviceContext& dc, Mark mark, Point center, Color color)
{
    switch (mark) {
    case Mark::Check:
        return stroke(dc, center, color, {{-4, 0}, {-1, 3}, {4, -3}});
    case Mark::Cross:
        stroke(dc, center, color, {{-4, -4}, {4, 4}});
        return stroke(dc, center, color, {{-4, 4}, {4, -4}});
    case Mark::Up:
        return stroke(dc, center, color, {{-3, 1}, {0, -2}, {3, 1}});
    case Mark::Down:
        return stroke(dc, center, color, {{-3, -1}, {0, 2}, {3, -1}});
    case Mark::Right:
        return stroke(dc, center, color, {{-1, -3}, {2, 0}, {-1, 3}});
    }
}

void draw_card(const DeviceContext& dc, const Rect& area)
{
    // The inset is a whole radius at top and bottom, because the shadow shows around the rounded
    // corners there; at the sides the hairline is enough.
    const int radius = px(card_radius);
    // A change within the card, such as a moving highlight, has no need of the shadow.
    if (area.inset(px(1), radius).intersected(dc.clip()) != dc.clip()) {
        const Rect cast = area.moved({0, px(shadow_drop)});
        // The layers overlap, so the shadow is darkest next to the card. Unscaled, the first
        // reaches 1 pixel at opacity 24 and the last 8 pixels at opacity 3.
        for (int layer = 1; layer <= shadow_layers; ++layer) {
            const int reach = px(shadow_reach * layer / shadow_layers);
            const int opacity = shadow_opacity_step * (shadow_layers + 1 - layer);
            RoundRect(dc, cast.inset(-reach, -reach), radius + reach, black, opacity);
        }
    }
    RoundRect(dc, area, radius, hairline);
    // The hairline stays visible as a rim around this smaller fill, whose radius shrinks by the
    // same amount to keep the rim even at the corners.
    RoundRect(dc, area.inset(px(1), px(1)), radius - px(1), raised);
}

void dim_card(const DeviceContext& dc, const Rect& area)
{
    RoundRect(dc, area, px(card_radius), background, dimming_opacity);
}

Rect with_shadow(const Rect& card)
{
    // Must cover all that `draw_card` paints outside the card. Unscaled, a card from 100 to 200
    // down the screen gives 94 to 210.
    return card.moved({0, px(shadow_drop)}).inset(-px(shadow_reach), -px(shadow_reach));
}

void draw_ok_button(const DeviceContext& dc, const Rect& area, bool is_pressed)
{
    RoundRect(dc, area, area.height() / 2, is_pressed ? selection : accent);
    draw_label(dc, bold_font(), is_pressed ? text : background, ok_label, area, HAlignment::Center);
}

} // namespace platform::theme
