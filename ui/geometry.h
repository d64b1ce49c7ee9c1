#pragma once

#include "platform/drawing/color.h"
#include "platform/geometry.h"

#include <algorithm>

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

[[nodiscard]] constexpr Size point_max(Size a, Size b)
{
    return {std::max(a.width, b.width), std::max(a.height, b.height)};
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

} // namespace skinner
