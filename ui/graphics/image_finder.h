#pragma once

#include "base/files/zip_file.h"
#include "platform/drawing/bitmap.h"

#include <string>

namespace skinner {

/// Finds and decodes the images of one skin file.
class ImageFinder {
public:
    /// What the decoders take comes from `budget`, which must outlive the finder.
    ImageFinder(std::u16string_view skin_path, platform::PixelBudget& budget);

    /// The first of: `name`.gif and .bmp inside the skin, if that is a zip archive, then .png,
    /// .bmp, .gif and .jpg beside it. A broken file, one that the budget can't afford, and one far
    /// larger than its pixels could need are passed over, but such an entry of the archive, or a
    /// PNG file that can't be read, ends the search.
    /// Empty when nothing is found.
    [[nodiscard]] platform::Bitmap find_image(const std::u16string& name);

private:
    liba::ZipFile archive_;
    std::u16string path_;
    std::u16string folder_;
    platform::PixelBudget& budget_;
};

} // namespace skinner
