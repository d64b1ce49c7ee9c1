#pragma once

#include "ui/geometry.h"

#include <optional>

namespace skinner {

class BlitContext;

/// How a part of an image fills a rectangle of any size: its corners are copied, and its edges and
/// its middle are stretched or tiled.
struct NineSlice {
    Point outer_start; ///< Where the picture starts within the image.
    Point inner_start; ///< Where its middle starts.
    Point inner_end;
    Point outer_end;
    bool stretch = false;
};

/// Borders that don't fit `area` give up their inner pixels. `scale` is the width in the image of
/// one design pixel: an edge or a middle of just that size is drawn in one colour.
void draw_nine_slice(const BlitContext& context, const Rect& area, const NineSlice& slices,
                     int scale);

/// The pixel of the image that is shown at `point`, or nothing outside `area`. Exact as long as the
/// borders fit.
[[nodiscard]] std::optional<Point> map_nine_slice_point(Point point, const Rect& area,
                                                        const NineSlice& slices);

} // namespace skinner
