#pragma once

#include "ui/graphics/bitmap.h"

#include <memory>
#include <string_view>

namespace skinner {

/// A cheap handle on a Bitmap, and the way it fills a rectangle. All pictures of the same path,
/// name and scale share one Bitmap, which is freed with the last of them. For the UI thread only.
class Picture {
public:
    /// The empty picture: it draws nothing and is transparent everywhere.
    Picture() = default;

    /// The whole image `name` of the skin file that `finder` looks in, without borders. If it is
    /// missing or broken, or the finder's budget can't afford it, the picture has a Bitmap all the
    /// same, one that is not loaded. A Bitmap that is in use already costs nothing, and opens no
    /// file.
    Picture(ImageFinder& finder, std::u16string_view name, bool stretch, int scale);

    /// The same with a finder of its own, for a picture that is loaded alone, such as a logo.
    Picture(std::u16string_view path, std::u16string_view name, bool stretch, int scale,
            platform::PixelBudget& budget);

    /// At scale 1, with a budget of its own.
    [[nodiscard]] static Picture load(std::u16string_view path, std::u16string_view name,
                                      bool stretch);

    /// Lets go of the Bitmap. The geometry stays.
    void reset() { bitmap_.reset(); }

    /// Null for the empty picture.
    [[nodiscard]] const Bitmap* bitmap() const { return bitmap_.get(); }
    [[nodiscard]] bool is_loaded() const { return bitmap_ && bitmap_->is_loaded(); }

    /// In pixels of the image at its scale.
    void set_outer_start(Point point) { slices_.outer_start = point; }
    void set_inner_start(Point point) { slices_.inner_start = point; }
    void set_inner_end(Point point) { slices_.inner_end = point; }
    void set_outer_end(Point point) { slices_.outer_end = point; }
    void set_stretch(bool stretch) { slices_.stretch = stretch; }
    [[nodiscard]] const NineSlice& slices() const { return slices_; }

    [[nodiscard]] Size size() const { return to_size(slices_.outer_end - slices_.outer_start); }

    /// The smallest size that shows the borders whole.
    [[nodiscard]] Size min_size() const;

    void draw(Canvas& canvas, const Rect& area) const;

    /// Whether nothing would show at `point` if the picture were drawn over `area`.
    [[nodiscard]] bool is_transparent_at(Point point, const Rect& area) const;

private:
    std::shared_ptr<const Bitmap> bitmap_;
    NineSlice slices_;
};

} // namespace skinner
