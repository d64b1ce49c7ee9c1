#pragma once

#include "platform/drawing/bitmap.h"

#include <cstddef>
#include <optional>
#include <span>

namespace skinner {

struct BmpImage {
    platform::Bitmap bitmap;
    std::size_t pixel_bytes = 0; ///< What the header says that the rows take.
};

/// Reads an uncompressed BMP file of 1, 2, 4, 8, 16, 24 or 32 bits a pixel. Nothing for any other
/// file, for a size that a bitmap cannot have or that `budget` can't afford, and for a large
/// picture that breaks off. In a small one, the pixels after the break are black. Every pixel is
/// opaque.
[[nodiscard]] std::optional<BmpImage> read_bmp(std::span<const std::byte> file,
                                               platform::PixelBudget& budget);

} // namespace skinner
