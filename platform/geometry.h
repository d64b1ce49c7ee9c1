/*
 * Does whole-number arithmetic on points, sizes and rectangles as plain values: operations return
 * a new value and leave their operands alone. A `Rect` keeps its four edges and derives width and
 * height from them, so nothing stops an edge from passing its opposite. Such a rectangle counts as
 * empty, which `intersected` and `united` rely on.
 */
#pragma once

#include <algorithm>

namespace platform {

struct Point {
    int x = 0;
    int y = 0;

    constexpr bool operator==(const Point&) const = default;
    constexpr Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    constexpr Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    constexpr Point operator-() const { return {-x, -y}; }
    constexpr Point operator*(int factor) const { return {x * factor, y * factor}; }
};

struct Size {
    int width = 0;
    int height = 0;

    constexpr bool operator==(const Size&) const = default;
    constexpr Size operator*(int factor) const { return {width * factor, height * factor}; }
    [[nodiscard]] constexpr bool is_empty() const { return width <= 0 || height <= 0; }
};

/// The right and the bottom edge lie just outside the rectangle.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    [[nodiscard]] static constexpr Rect at(Point origin, Size size)
    {
        return {origin.x, origin.y, origin.x + size.width, origin.y + size.height};
    }

    constexpr bool operator==(const Rect&) const = default;

    [[nodiscard]] constexpr int width() const { return right - left; }
    [[nodiscard]] constexpr int height() const { return bottom - top; }
    [[nodiscard]] constexpr Point origin() const { return {left, top}; }
    [[nodiscard]] constexpr Size size() const { return {width(), height()}; }
    [[nodiscard]] constexpr Point center() const
    {
        // Halves are cut towards zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
        return {(left + right) / 2, (top + bottom) / 2};
    }
    [[nodiscard]] constexpr bool is_empty() const { return size().is_empty(); }

    [[nodiscard]] constexpr bool contains(Point point) const
    {
        // With edges 0 and 10, x = 0 and 9 are inside and 10 is not, so rectangles side by side
        // share no point.
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }

    [[nodiscard]] constexpr Rect moved(Point by) const { return at(origin() + by, size()); }

    [[nodiscard]] constexpr Rect inset(int dx, int dy) const
    {
        // Negative amounts grow the rectangle. Too large ones cross the edges: 0 to 4 inset by 3
        // runs from 3 to 1, which is empty.
        return {left + dx, top + dy, right - dx, bottom - dy};
    }

    /// The part that both cover; all zero when there is none.
    [[nodiscard]] constexpr Rect intersected(const Rect& other) const
    {
        // For 0 to 10 and 15 to 20 this gives left 15 and right 10, a width of -5, hence the check
        // for emptiness.
        const Rect common{std::max(left, other.left), std::max(top, other.top),
                          std::min(right, other.right), std::min(bottom, other.bottom)};
        return common.is_empty() ? Rect{} : common;
    }

    /// The smallest rectangle around both. An empty one adds nothing.
    [[nodiscard]] constexpr Rect united(const Rect& other) const
    {
        // Without this, an all-zero rectangle would stretch the result to the origin.
        if (is_empty() || other.is_empty())
            return is_empty() ? other : *this;
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }
};

} // namespace platform
