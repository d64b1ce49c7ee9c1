#pragma once

#include "ui/geometry.h"

namespace skinner {

/// The direction in which a bar runs, so that one layout serves both.
struct Axis {
    bool vertical = false;

    [[nodiscard]] int along(Point point) const { return vertical ? point.y : point.x; }
    [[nodiscard]] int along(Size size) const { return along(to_point(size)); }

    /// The stretch of `bar` between two distances from its top or left end, at its full thickness.
    [[nodiscard]] Rect part(const Rect& bar, int from, int to) const
    {
        if (vertical)
            return {bar.left, bar.top + from, bar.right, bar.top + to};
        return {bar.left + from, bar.top, bar.left + to, bar.bottom};
    }
};

} // namespace skinner
