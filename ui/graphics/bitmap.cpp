/*
 * Loads a picture and its transparency for one screen scale, draws it and tells which points of it
 * are transparent. The constructor does the loading: it tries the ready-scaled variant, then the
 * plain image, which it enlarges, and it finally squares the budget with what is kept. After that
 * an alpha image has been merged into `color_`, and `mask_` holds a real mask or nothing; drawing
 * and hit testing choose their way by this.
 */
#include "ui/graphics/bitmap.h"

#include "base/diagnostics/log.h"
#include "ui/graphics/argb_image.h"
#include "ui/graphics/blit_context.h"
#include "ui/graphics/image_finder.h"

#include <utility>

namespace skinner {
namespace {

constexpr const char* pixel_format = " bmBitsPixel=32 bmPlanes=1\n";

/// Makes `image` `scale` times larger, or empty when the budget can't afford that. What its own
/// pixels took is given back.
void enlarge_image(platform::Bitmap& image, int scale, platform::PixelBudget& budget)
{
    const Size size = image.size();
    platform::Bitmap copy;
    // Old and new pixels exist side by side for a while, so the budget must afford both. At scale
    // 2, a 10 by 10 image takes 20 by 20 more before its own 10 by 10 is returned.
    if (budget.take(size * scale)) {
        copy = platform::Bitmap(size * scale);
        platform::StretchBlt(platform::DeviceContext(copy), copy.bounds(), image, image.bounds());
    }
    image = std::move(copy);
    budget.give_back(size);
}

void apply_alpha_image(platform::Bitmap& image, const platform::Bitmap& alpha)
{
    for (Point point; point.y < image.size().height; ++point.y) {
        for (point.x = 0; point.x < image.size().width; ++point.x) {
            // Pixels beyond the edge of a smaller alpha image become fully transparent.
            const Color opacity = Color::rgb(alpha.bounds().contains(point) ? alpha.at(point) : 0);
            image.at(point) = Color::rgb(image.at(point)).pixel(opacity.blue);
        }
    }
}

} // namespace

Bitmap::Bitmap(const PictureKey& key, ImageFinder& finder)
    : scale_(key.scale)
{
    platform::PixelBudget& budget = finder.budget();
    const std::size_t held_before = budget.held();
    const bool is_ready_scaled =
        scale_ != 1 && load(finder, key.name + u"_x" + liba::chars_of(scale_));
    if (!is_ready_scaled && load(finder, key.name) && scale_ != 1)
        enlarge(budget);

    // With the alpha in the image's own pixels, one pass draws both.
    if (has_alpha_)
        apply_alpha_image(color_, std::exchange(mask_, {}));

    // All else that loading took is freed: images passed over, or enlarged, or merged into this.
    const std::size_t kept =
        sizeof(platform::Pixel) * (color_.pixels().size() + mask_.pixels().size());
    // Both numbers are unsigned, so they are compared before the subtraction, which could
    // otherwise wrap round to a huge amount.
    if (const std::size_t taken = budget.held() - held_before; taken > kept)
        budget.give_back(taken - kept);
}

bool Bitmap::load(ImageFinder& finder, const std::u16string& name)
{
    color_ = finder.find_image(name);
    if (color_.is_empty())
        return false;

    size_ = color_.size();
    mask_ = finder.find_image(name + u"_1");
    if (mask_.is_empty()) {
        mask_ = finder.find_image(name + u"_8");
        has_alpha_ = !mask_.is_empty();
    }
    return true;
}

void Bitmap::enlarge(platform::PixelBudget& budget)
{
    liba::log() << "bmp: Width=" << size_.width << " Height=" << size_.height << pixel_format;
    enlarge_image(color_, scale_, budget);

    // Remembered now, since a mask that the budget can't afford comes back empty. The picture is
    // then dropped whole, because without its mask it would be drawn as opaque.
    const bool has_mask = !mask_.is_empty();
    if (has_mask && is_loaded()) {
        liba::log() << "bitmap_info_a:" << pixel_format;
        enlarge_image(mask_, scale_, budget);
    }
    if (!is_loaded() || (has_mask && mask_.is_empty())) {
        color_ = mask_ = {};
        size_ = {};
        has_alpha_ = false;
    }
}

void Bitmap::draw(Canvas& canvas, const Rect& area, const NineSlice& slices) const
{
    const platform::DeviceContext dc = canvas.dc().clipped(area);
    const Rect& visible = dc.clip();
    if (visible.is_empty())
        return;

    if (has_alpha_) {
        ArgbImage image = ArgbImage::capture(canvas, visible);
        image.blend(ArgbImage::from_picture(color_, slices, scale_, area, visible));
        image.blit(canvas, visible.origin());
    } else {
        const BlitContext context(dc, color_, mask_.is_empty() ? nullptr : &mask_);
        draw_nine_slice(context, area, slices, scale_);
    }
}

bool Bitmap::is_transparent_at(Point point, const Rect& area, const NineSlice& slices) const
{
    const auto source = map_nine_slice_point(point, area, slices);
    if (!source)
        return true;
    // Only an alpha of 0 counts as transparent, so a faint pixel is still hit.
    if (has_alpha_ && color_.bounds().contains(*source))
        return (color_.at(*source) & platform::alpha_bits) == 0;
    // Without a mask this is false, as an empty bitmap contains no point: the picture is opaque.
    return has_color_at(mask_, *source, platform::black);
}

} // namespace skinner
