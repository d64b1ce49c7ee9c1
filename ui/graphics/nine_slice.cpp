#include "ui/graphics/nine_slice.h"

#include "ui/graphics/blit_context.h"

#include <array>
#include <cstdint>

namespace skinner {
namespace {

/// The slices along one axis.
struct Axis {
    int outer_start;
    int inner_start;
    int inner_end;
    int outer_end;
};

Axis axis_of(const NineSlice& slices, int Point::*coordinate)
{
    return {slices.outer_start.*coordinate, slices.inner_start.*coordinate,
            slices.inner_end.*coordinate, slices.outer_end.*coordinate};
}

/// A column or a row of slices: where it goes, and where in the image it comes from.
struct Band {
    int start;
    int end;
    int source_start;
    int source_end;
    bool is_border;
};

std::array<Band, 3> lay_out(int start, int end, const Axis& axis)
{
    const int extent = end - start;
    int near = axis.inner_start - axis.outer_start;
    int far = axis.outer_end - axis.inner_end;
    if (const int excess = near + far - extent; excess > 0) {
        near = std::clamp(near - excess / 2, 0, extent);
        far = extent - near;
    }
    return {{{start, start + near, axis.outer_start, axis.outer_start + near, true},
             {start + near, end - far, axis.inner_start, axis.inner_end, false},
             {end - far, end, axis.outer_end - far, axis.outer_end, true}}};
}

std::optional<int> map_nine_slice_coordinate(int position, int start, int end, const Axis& axis,
                                             bool stretch)
{
    if (position < start || position >= end)
        return std::nullopt;

    const int offset = position - start;
    const int middle_start = axis.inner_start - axis.outer_start;
    const int middle_end = end - start - (axis.outer_end - axis.inner_end);
    if (offset <= middle_start)
        return axis.outer_start + offset;
    if (offset >= middle_end)
        return axis.inner_end + offset - middle_end;

    const std::int64_t into_middle = offset - middle_start;
    const int source_extent = axis.inner_end - axis.inner_start;
    if (stretch)
        return axis.inner_start + into_middle * source_extent / (middle_end - middle_start);
    return source_extent == 0 ? 0 : axis.inner_start + into_middle % source_extent;
}

} // namespace

void draw_nine_slice(const BlitContext& context, const Rect& area, const NineSlice& slices,
                     int scale)
{
    if (area.is_empty())
        return;

    const auto columns = lay_out(area.left, area.right, axis_of(slices, &Point::x));
    for (const Band& row : lay_out(area.top, area.bottom, axis_of(slices, &Point::y))) {
        for (const Band& column : columns) {
            const Rect part{column.start, row.start, column.end, row.end};
            const Rect source{column.source_start, row.source_start, column.source_end,
                              row.source_end};
            if (column.is_border && row.is_border)
                context.masked_blit(part, source.origin());
            else if (source.size() == Size{scale, scale})
                context.fill_rect_with_pixel(part, source.origin());
            else if (slices.stretch)
                context.masked_stretch_blit(part, source);
            else
                context.tile_blit(part, source);
        }
    }
}

std::optional<Point> map_nine_slice_point(Point point, const Rect& area, const NineSlice& slices)
{
    const auto x = map_nine_slice_coordinate(point.x, area.left, area.right,
                                             axis_of(slices, &Point::x), slices.stretch);
    const auto y = map_nine_slice_coordinate(point.y, area.top, area.bottom,
                                             axis_of(slices, &Point::y), slices.stretch);
    if (!x || !y)
        return std::nullopt;
    return Point{*x, *y};
}

} // namespace skinner
