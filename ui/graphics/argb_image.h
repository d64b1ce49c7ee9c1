#pragma once

#include "platform/drawing/bitmap.h"
#include "ui/graphics/canvas.h"
#include "ui/graphics/nine_slice.h"

namespace skinner {

/// The working surface on which a picture with an alpha channel is blended with what lies beneath.
class ArgbImage {
public:
    /// What the canvas shows in `area`, which must lie within its clip. Every pixel is opaque.
    [[nodiscard]] static ArgbImage capture(const Canvas& canvas, const Rect& area);

    /// The `visible` part of `image` as it is drawn over `area`, alpha and all.
    [[nodiscard]] static ArgbImage from_picture(const platform::Bitmap& image,
                                                const NineSlice& slices, int scale,
                                                const Rect& area, const Rect& visible);

    /// Lays `over`, which has the same size, on this image.
    void blend(const ArgbImage& over);

    void blit(Canvas& canvas, Point position) const;

private:
    explicit ArgbImage(Size size)
        : pixels_(size)
    {}

    platform::Bitmap pixels_;
};

} // namespace skinner
