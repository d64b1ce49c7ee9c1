#pragma once

#include "platform/drawing/bitmap.h"

#include <png.h>

#include <string>
#include <vector>

namespace test {

/// What libpng is asked to write.
struct PngRecipe {
    platform::Size size;
    int color_type = PNG_COLOR_TYPE_RGBA;
    int bit_depth = 8;
    bool interlaced = false;
    int filters = PNG_ALL_FILTERS;
    std::string rows; ///< Packed as in the file. What is missing is zero.
    std::vector<png_color> palette;
    std::vector<png_byte> palette_alphas;
    bool zero_is_transparent = false; ///< For grey and RGB.
};

std::string png_file(const PngRecipe& recipe);
std::string png_file(const platform::Bitmap& bitmap);

/// How libpng reads a file, which must be sound.
platform::Bitmap decode_with_libpng(const std::string& file);

/// An uncompressed BMP. `rows` are padded already, and a palette entry takes four bytes.
std::string bmp_file(platform::Size size, int bits, const std::string& palette,
                     const std::string& rows);
std::string bmp_file(const platform::Bitmap& bitmap);

} // namespace test
