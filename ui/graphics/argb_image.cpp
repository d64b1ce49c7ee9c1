/*
 * Blends a translucent picture with a copy of what the canvas shows, off screen, so that the
 * canvas receives the finished pixels in a single copy.
 */
#include "ui/graphics/argb_image.h"

#include "ui/graphics/blit_context.h"

#include <algorithm>

namespace skinner {

using platform::DeviceContext;
using platform::Pixel;

ArgbImage ArgbImage::capture(const Canvas& canvas, const Rect& area)
{
    ArgbImage captured(area.size());
    const DeviceContext source = canvas.dc().within(area);
    for (int y = 0; y < captured.pixels_.size().height; ++y) {
        std::ranges::transform(source.row(y), captured.pixels_.row(y).begin(),
                               [](Pixel pixel) { return pixel | platform::alpha_bits; });
    }
    return captured;
}

ArgbImage ArgbImage::from_picture(const platform::Bitmap& image, const NineSlice& slices, int scale,
                                  const Rect& area, const Rect& visible)
{
    ArgbImage drawn(visible.size());
    // Moves `area` so that the corner of `visible` falls on pixel (0, 0). With `area` at (10, 10)
    // and `visible` at (30, 10), the picture is drawn from (-20, 0) and its first 20 columns are
    // cut off.
    draw_nine_slice(BlitContext(DeviceContext(drawn.pixels_), image), area.moved(-visible.origin()),
                    slices, scale);
    return drawn;
}

void ArgbImage::blend(const ArgbImage& over)
{
    platform::BitBlt(DeviceContext(pixels_), pixels_.bounds(), over.pixels_, {},
                     platform::RasterOp::SrcAlpha);
}

void ArgbImage::blit(Canvas& canvas, Point position) const
{
    platform::BitBlt(canvas.dc(), Rect::at(position, pixels_.size()), pixels_);
}

} // namespace skinner
