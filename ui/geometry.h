#pragma once

#include "platform/drawing/color.h"
#include "platform/geometry.h"

#include <algorithm>
#include <string>

namespace skinner {

// Every position and size of the user interface is in pixels of its form's client area.
using platform::Color;
using platform::Point;
using platform::Rect;
using platform::Size;

[[nodiscard]] constexpr Size to_size(Point point)
{
    return {point.x, point.y};
}
[[nodiscard]] constexpr Point to_point(Size size)
{
    return {size.width, size.height};
}

[[nodiscard]] constexpr Point point_max(Point a, Point b)
{
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

[[nodiscard]] constexpr Size point_max(Size a, Size b)
{
    return to_size(point_max(to_point(a), to_point(b)));
}

[[nodiscard]] constexpr Point point_min(Point a, Point b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}

/// Truncates toward zero.
[[nodiscard]] constexpr Point scale_point(Point point, double factor)
{
    return {static_cast<int>(point.x * factor), static_cast<int>(point.y * factor)};
}

[[nodiscard]] constexpr Point divide_point(Point point, double divisor)
{
    return scale_point(point, 1 / divisor);
}

/// Appends "x y".
inline void write_point(std::string& text, Point point)
{
    text += std::to_string(point.x) + ' ' + std::to_string(point.y);
}

} // namespace skinner
