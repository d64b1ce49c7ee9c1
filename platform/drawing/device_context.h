#pragma once

#include "platform/drawing/bitmap.h"

#include <span>

namespace platform {

/// A place to draw: a bitmap, an origin on it and a clip rectangle. It is a small value that
/// refers to the bitmap, which must outlive it. To change origin or clip, derive another.
class DeviceContext {
public:
    /// All of `target`, with the origin in its top left corner.
    explicit DeviceContext(Bitmap& target)
        : target_(&target)
        , clip_(target.bounds())
    {}

    /// The same coordinates, but nothing is drawn outside `area`.
    [[nodiscard]] DeviceContext clipped(const Rect& area) const
    {
        DeviceContext narrower = *this;
        narrower.clip_ = clip_.intersected(area);
        return narrower;
    }

    /// Clipped to `area`, whose top left corner becomes the origin: a window's view of the screen.
    [[nodiscard]] DeviceContext within(const Rect& area) const
    {
        DeviceContext inner = *this;
        inner.origin_ = origin_ + area.origin();
        inner.clip_ = clip_.intersected(area).moved(-area.origin());
        return inner;
    }

    /// What can be drawn on, in this context's coordinates.
    [[nodiscard]] const Rect& clip() const { return clip_; }

    /// The pixels of row `y` between the sides of the clip rectangle, which must include the row.
    [[nodiscard]] std::span<Pixel> row(int y) const
    {
        return target_->row(origin_.y + y).subspan(origin_.x + clip_.left, clip_.width());
    }

private:
    Bitmap* target_;
    Point origin_;
    Rect clip_;
};

/// How a blit combines a source pixel with the pixel that is there.
enum class RasterOp {
    SrcCopy,  ///< Replaces it.
    SrcPaint, ///< Bitwise or.
    SrcAnd,   ///< Bitwise and.
    SrcAlpha, ///< Blends over it by the source's alpha.
};

/// Lines are rectangles one pixel thick.
void FillRect(const DeviceContext& dc, const Rect& area, Color color,
              std::uint8_t opacity = opaque);

/// Covers `area` with the pixels of `source` from `from` on. Where the source has none, nothing is
/// drawn. The source must not be the context's own bitmap.
void BitBlt(const DeviceContext& dc, const Rect& area, const Bitmap& source, Point from = {},
            RasterOp operation = RasterOp::SrcCopy);

/// As BitBlt, but repeats or drops rows and columns of `from` so that it fills `area`.
void StretchBlt(const DeviceContext& dc, const Rect& area, const Bitmap& source, const Rect& from,
                RasterOp operation = RasterOp::SrcCopy);

/// Fills `area`, with anti-aliased corners of the given radius.
void RoundRect(const DeviceContext& dc, const Rect& area, int radius, Color color,
               std::uint8_t opacity = opaque);

/// An anti-aliased line with round ends and joints, `width` pixels thick, through the top left
/// corners of the pixels at `points`.
void Polyline(const DeviceContext& dc, std::span<const Point> points, double width, Color color);

} // namespace platform
