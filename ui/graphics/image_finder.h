#pragma once

#include "base/files/zip_file.h"
#include "platform/drawing/bitmap.h"

#include <string>

namespace skinner {

/// Finds and decodes the images of one skin file.
class ImageFinder {
public:
    explicit ImageFinder(std::u16string_view skin_path);

    /// The first of: `name`.gif and .bmp inside the skin, if that is a zip archive, then .png,
    /// .bmp, .gif and .jpg beside it. A broken file is passed over, but a broken entry of the
    /// archive, or a PNG file that can't be read, ends the search. Empty when nothing is found.
    [[nodiscard]] platform::Bitmap find_image(const std::u16string& name);

private:
    liba::ZipFile archive_;
    std::u16string folder_;
};

} // namespace skinner
