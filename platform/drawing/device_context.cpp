/*
 * Draws rectangles, blits, rounded rectangles and lines into the bitmap behind a device context.
 * An operation first narrows the context to what it may touch, then walks the rows of the
 * resulting clip, so that its inner loops need no test of bounds. Blits hand whole rows to
 * combine, while soft-edged shapes go through fill_shape, which asks a distance function about
 * each pixel. Nothing is kept between calls.
 */
#include "platform/drawing/device_context.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace platform {
namespace {

// Only the length of `row` bounds the work, so `source` must hold at least as many pixels.
void combine(std::span<Pixel> row, const Pixel* source, RasterOp operation)
{
    const auto with = [&](auto function) {
        std::transform(row.begin(), row.end(), source, row.begin(), function);
    };
    switch (operation) {
    case RasterOp::SrcCopy:
        std::copy_n(source, row.size(), row.begin());
        break;
    case RasterOp::SrcPaint:
        with([](Pixel under, Pixel over) { return under | over; });
        break;
    case RasterOp::SrcAnd:
        with([](Pixel under, Pixel over) { return under & over; });
        break;
    case RasterOp::SrcAlpha:
        with([](Pixel under, Pixel over) { return mix(under, over, over >> alpha_shift); });
        break;
    }
}

/// Which of `source_extent` pixels the one at `offset` of `extent` shows.
int stretched(int offset, int extent, int source_extent)
{
    // The product is widened because it can exceed an int. Division drops the fraction: 2 pixels
    // stretched over 5 show as 0, 0, 0, 1, 1.
    return static_cast<int>(std::int64_t{offset} * source_extent / extent);
}

/// Paints the shape whose edge is `depth(x, y)` pixels away from each point inside it, a distance
/// that is negative outside.
void fill_shape(const DeviceContext& dc, Color color, std::uint8_t opacity, auto depth)
{
    const Rect& area = dc.clip();
    for (int y = area.top; y < area.bottom; ++y) {
        int x = area.left;
        for (Pixel& pixel : dc.row(y)) {
            // Depth is taken at the pixel's centre. Adding a half spreads the edge over one pixel:
            // a depth of 0.5 covers it fully, 0 by half and -0.5 not at all.
            const double covered = std::clamp(depth(x++ + 0.5, y + 0.5) + 0.5, 0.0, 1.0);
            pixel = coated(pixel, color, static_cast<std::uint8_t>(covered * opacity));
        }
    }
}

double distance_to_segment(double x, double y, Point from, Point to)
{
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    // The divisor is at least 1, so a segment whose ends coincide yields 0 instead of dividing by
    // zero.
    const double along = ((x - from.x) * dx + (y - from.y) * dy) / std::max(dx * dx + dy * dy, 1.0);
    // Beyond either end, the nearest point is the end itself, which is what rounds the ends of a
    // line.
    const double nearest = std::clamp(along, 0.0, 1.0);
    return std::hypot(x - from.x - nearest * dx, y - from.y - nearest * dy);
}

} // namespace

void FillRect(const DeviceContext& dc, const Rect& area, Color color, std::uint8_t opacity)
{
    const DeviceContext inside = dc.clipped(area);
    for (int y = inside.clip().top; y < inside.clip().bottom; ++y) {
        for (Pixel& pixel : inside.row(y))
            pixel = coated(pixel, color, opacity);
    }
}

void BitBlt(const DeviceContext& dc, const Rect& area, const Bitmap& source, Point from,
            RasterOp operation)
{
    const Point shift = area.origin() - from;
    // A source pixel lands at its own place plus `shift`, so the moved bounds cut off whatever has
    // no source pixel. With `area` at 10 and `from` at 3, the shift is 7 and x = 10 reads column
    // 3.
    const DeviceContext inside = dc.clipped(area).clipped(source.bounds().moved(shift));
    const Rect& clip = inside.clip();
    for (int y = clip.top; y < clip.bottom; ++y)
        combine(inside.row(y), &source.row(y - shift.y)[clip.left - shift.x], operation);
}

void StretchBlt(const DeviceContext& dc, const Rect& area, const Bitmap& source, const Rect& from,
                RasterOp operation)
{
    if (from.is_empty())
        return;

    Rect clip = dc.clip().intersected(area);
    std::vector<int> columns;
    for (int x = clip.left; x < clip.right; ++x) {
        // Columns are counted from the area's own side, not the clip's, so a partly hidden picture
        // keeps its scale. They never decrease, so those left of the source come first and those
        // past it last, and the ones kept are adjacent.
        const int column = from.left + stretched(x - area.left, area.width(), from.width());
        if (column < 0)
            ++clip.left;
        else if (column < source.size().width)
            columns.push_back(column);
    }
    clip.right = clip.left + static_cast<int>(columns.size());

    const DeviceContext inside = dc.clipped(clip);
    std::vector<Pixel> line(columns.size());
    int row_in_line = -1;
    for (int y = inside.clip().top; y < inside.clip().bottom; ++y) {
        const int row = from.top + stretched(y - area.top, area.height(), from.height());
        if (row < 0 || row >= source.size().height)
            continue;
        // An enlarged picture shows a source row several times, and the line gathered for the
        // first serves the others.
        if (row != row_in_line) {
            const auto pixels = source.row(row);
            std::ranges::transform(columns, line.begin(), [pixels](int x) { return pixels[x]; });
            row_in_line = row;
        }
        combine(inside.row(y), line.data(), operation);
    }
}

void RoundRect(const DeviceContext& dc, const Rect& area, int radius, Color color,
               std::uint8_t opacity)
{
    if (area.is_empty())
        return;

    // Half the shorter side is the limit, so that the corner centres can't cross: 10 by 6 allows
    // 3.
    radius = std::clamp(radius, 0, std::min(area.width(), area.height()) / 2);
    const Rect centers = area.inset(radius, radius);
    const auto depth = [&](double x, double y) {
        const double dx = std::max({centers.left - x, x - centers.right, 0.0});
        const double dy = std::max({centers.top - y, y - centers.bottom, 0.0});
        return radius - std::sqrt(dx * dx + dy * dy);
    };
    // Only the bands with corners need a distance for each pixel. The three parts share no row,
    // since a translucent colour would show twice where they overlapped.
    fill_shape(dc.clipped({area.left, area.top, area.right, centers.top}), color, opacity, depth);
    FillRect(dc, area.inset(0, radius), color, opacity);
    fill_shape(dc.clipped({area.left, centers.bottom, area.right, area.bottom}), color, opacity,
               depth);
}

void Polyline(const DeviceContext& dc, std::span<const Point> points, double width, Color color)
{
    const int reach = static_cast<int>(width / 2) + 1;
    Rect area;
    for (const Point point : points)
        area = area.united(Rect::at(point, {}).inset(-reach, -reach));

    fill_shape(dc.clipped(area), color, opaque, [&](double x, double y) {
        // With fewer than two points this stays infinite, and nothing is covered. Taking the
        // nearest of all segments, rather than painting them in turn, blends a joint only once.
        double distance = std::numeric_limits<double>::infinity();
        for (std::size_t i = 1; i < points.size(); ++i)
            distance = std::min(distance, distance_to_segment(x, y, points[i - 1], points[i]));
        return width / 2 - distance;
    });
}

} // namespace platform
