#pragma once

#include "platform/drawing/device_context.h"
#include "ui/geometry.h"

namespace skinner {

/// Copies parts of one image to one device context, through the image's mask if it has one. A mask
/// is white where the image shows and black where it doesn't, and there the image is white.
class BlitContext {
public:
    /// `mask` may be null. The bitmaps must outlive the context.
    BlitContext(const platform::DeviceContext& dc, const platform::Bitmap& color,
                const platform::Bitmap* mask = nullptr)
        : dc_(dc)
        , color_(color)
        , mask_(mask)
    {}

    void masked_blit(const Rect& area, Point from) const;
    void masked_stretch_blit(const Rect& area, const Rect& from) const;

    /// Repeats `tile` from the top left corner of `area` on.
    void tile_blit(const Rect& area, const Rect& tile) const;

    /// Draws nothing unless the mask is pure white at `from`.
    void fill_rect_with_pixel(const Rect& area, Point from) const;

private:
    void through_mask(auto blit) const;

    platform::DeviceContext dc_;
    const platform::Bitmap& color_;
    const platform::Bitmap* mask_;
};

/// Whether `bitmap` has a pixel at `point`, and it is of that colour.
[[nodiscard]] bool has_color_at(const platform::Bitmap& bitmap, Point point, Color color);

} // namespace skinner
