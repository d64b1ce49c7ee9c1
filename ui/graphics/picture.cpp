#include "ui/graphics/picture.h"

#include "base/files/path.h"
#include "platform/text/unicode.h"
#include "ui/graphics/image_finder.h"
#include "ui/graphics/shared_cache.h"
#include "ui/skin/skin_limits.h"

namespace skinner {

using PictureCache = SharedCache<PictureKey, Bitmap>;

Picture::Picture(ImageFinder& finder, std::u16string_view name, bool stretch, int scale)
    : bitmap_(PictureCache::acquire({scale, finder.path(), std::u16string(name)}, finder))
{
    const Point end = to_point(bitmap_->size());
    slices_ = {.inner_end = end, .outer_end = end, .stretch = stretch};
}

Picture::Picture(std::u16string_view path, std::u16string_view name, bool stretch, int scale,
                 platform::PixelBudget& budget)
{
    ImageFinder finder(path, budget);
    *this = Picture(finder, name, stretch, scale);
}

Picture Picture::load(std::u16string_view path, std::u16string_view name, bool stretch)
{
    platform::PixelBudget budget(skin_limits::picture_budget_bytes(),
                                 platform::to_utf8(liba::join_path(path, name)));
    return {path, name, stretch, 1, budget};
}

Size Picture::min_size() const
{
    return to_size(to_point(size()) - (slices_.inner_end - slices_.inner_start));
}

void Picture::draw(Canvas& canvas, const Rect& area) const
{
    if (bitmap_)
        bitmap_->draw(canvas, area, slices_);
}

bool Picture::is_transparent_at(Point point, const Rect& area) const
{
    return !bitmap_ || bitmap_->is_transparent_at(point, area, slices_);
}

} // namespace skinner
