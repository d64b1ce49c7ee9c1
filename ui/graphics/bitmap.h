#pragma once

#include "base/nocopy.h"
#include "platform/drawing/bitmap.h"
#include "ui/graphics/canvas.h"
#include "ui/graphics/nine_slice.h"

#include <compare>
#include <string>

namespace skinner {

class ImageFinder;

struct PictureKey {
    int scale = 1;
    std::u16string path; ///< A skin file. The picture is looked for inside it, then beside it.
    std::u16string name; ///< Without an extension.

    // NOLINTNEXTLINE(modernize-use-nullptr): it objects to a 0 that the compiler writes.
    auto operator<=>(const PictureKey&) const = default;
};

/// The image of one picture name at one screen scale, with its transparency.
class Bitmap : liba::Nocopy {
public:
    /// Loads at once: the variant name + "_x" + scale if there is one, else the plain image,
    /// enlarged. Its transparency is its mask, name + "_1"; else its alpha image, name + "_8",
    /// whose blue is the opacity. Without either it is opaque, whatever alpha a PNG has. The
    /// images are looked for by `finder`, which is that of the key's path. What decoding and
    /// enlarging take comes from the finder's budget, and a picture that it can't afford is not
    /// loaded.
    Bitmap(const PictureKey& key, ImageFinder& finder);

    /// A bitmap that is not loaded draws nothing.
    [[nodiscard]] bool is_loaded() const { return !color_.is_empty(); }

    /// Of the image as it was found, before any enlarging.
    [[nodiscard]] Size size() const { return size_; }
    [[nodiscard]] bool has_alpha() const { return has_alpha_; }

    void draw(Canvas& canvas, const Rect& area, const NineSlice& slices) const;
    [[nodiscard]] bool is_transparent_at(Point point, const Rect& area,
                                         const NineSlice& slices) const;

private:
    bool load(ImageFinder& finder, const std::u16string& name);
    void enlarge(platform::PixelBudget& budget);

    platform::Bitmap color_;
    platform::Bitmap mask_; ///< While loading, it may hold the alpha image.
    Size size_;
    bool has_alpha_ = false;
    int scale_;
};

} // namespace skinner
