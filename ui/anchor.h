#pragma once

#include "ui/geometry.h"

#include <string_view>

namespace skinner {

/// How a control follows its container along one axis when that is not of its design size.
enum class Anchor {
    MinSide,  ///< Keeps its distance to the left or top edge.
    BothSide, ///< Keeps its distance to both edges, and so stretches.
    MaxSide,  ///< Keeps its distance to the right or bottom edge.
    Ratio,    ///< Moves and stretches in proportion.
    Center,   ///< Its centre moves in proportion.
};

/// The anchor that a skin calls `name`; `MinSide` for an unknown one.
[[nodiscard]] Anchor parse_anchor(std::u16string_view name);

/// A stretch along one axis.
struct Extent {
    int start = 0;
    int length = 0;

    bool operator==(const Extent&) const = default;
};

[[nodiscard]] constexpr Extent x_extent(const Rect& rect)
{
    return {rect.left, rect.width()};
}

[[nodiscard]] constexpr Extent y_extent(const Rect& rect)
{
    return {rect.top, rect.height()};
}

[[nodiscard]] constexpr Rect to_rect(Extent x, Extent y)
{
    return Rect::at({x.start, y.start}, {x.length, y.length});
}

/// Where a child lies that was designed at `child` in a container of `design_length`, now that the
/// container covers `container`.
[[nodiscard]] Extent place_anchored(Anchor anchor, Extent child, int design_length,
                                    Extent container);

} // namespace skinner
