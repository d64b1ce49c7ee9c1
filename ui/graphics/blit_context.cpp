/*
 * Copies parts of an image plainly, stretched or tiled, with a mask applied in two raster passes
 * over the same area.
 */
#include "ui/graphics/blit_context.h"

namespace skinner {

using platform::RasterOp;

void BlitContext::through_mask(auto blit) const
{
    // The mask turns the shown pixels white and leaves the rest; the image is then ANDed in. Over
    // 0x33, a shown 0x80 gives 0xFF and then 0x80, while a hidden pixel stays 0x33, since the
    // image is white there.
    if (mask_)
        blit(*mask_, RasterOp::SrcPaint);
    blit(color_, mask_ ? RasterOp::SrcAnd : RasterOp::SrcCopy);
}

void BlitContext::masked_blit(const Rect& area, Point from) const
{
    through_mask([&](const platform::Bitmap& source, RasterOp operation) {
        platform::BitBlt(dc_, area, source, from, operation);
    });
}

void BlitContext::masked_stretch_blit(const Rect& area, const Rect& from) const
{
    through_mask([&](const platform::Bitmap& source, RasterOp operation) {
        platform::StretchBlt(dc_, area, source, from, operation);
    });
}

void BlitContext::tile_blit(const Rect& area, const Rect& tile) const
{
    const Rect visible = dc_.clip().intersected(area);
    if (visible.is_empty() || tile.is_empty())
        return;

    // Starts at the last tile edge at or before the visible part, in step with `area`. With
    // `area.left` 10, tiles 8 wide and `visible.left` 30, that is 30 - 20 % 8 = 26.
    const int first_x = visible.left - (visible.left - area.left) % tile.width();
    const int first_y = visible.top - (visible.top - area.top) % tile.height();
    for (int y = first_y; y < visible.bottom; y += tile.height()) {
        for (int x = first_x; x < visible.right; x += tile.width())
            masked_blit(Rect::at({x, y}, tile.size()).intersected(area), tile.origin());
    }
}

void BlitContext::fill_rect_with_pixel(const Rect& area, Point from) const
{
    // Stretching the one pixel keeps its alpha, which a fill with its colour would lose.
    if (!mask_ || has_color_at(*mask_, from, platform::white))
        platform::StretchBlt(dc_, area, color_, Rect::at(from, {1, 1}));
}

bool has_color_at(const platform::Bitmap& bitmap, Point point, Color color)
{
    return bitmap.bounds().contains(point) && Color::rgb(bitmap.at(point)) == color;
}

} // namespace skinner
