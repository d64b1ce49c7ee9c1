/*
 * Builds PNG and BMP files in memory and reads PNG files back through libpng. For each format one
 * function takes the raw parts of a file, and an overload arranges a bitmap's pixels into such
 * parts and calls it. `row_pointers` gives libpng its view of the rows for both writing and
 * reading.
 */
#include "image_files.h"

#include <cstring>

namespace test {
namespace {

// Writes each number as four bytes, lowest first, and drops higher bits. A negative height
// therefore comes out in two's complement: -3 becomes FD FF FF FF.
std::string little_endian(std::initializer_list<std::size_t> numbers)
{
    std::string bytes;
    for (const std::size_t number : numbers) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes += static_cast<char>(number >> shift);
    }
    return bytes;
}

// The pointers lead into the caller's buffer, which has to outlive them.
std::vector<png_bytep> row_pointers(void* rows, std::size_t stride, int height)
{
    std::vector<png_bytep> pointers;
    for (int y = 0; y < height; ++y)
        pointers.push_back(static_cast<png_bytep>(rows) + y * stride);
    return pointers;
}

} // namespace

std::string png_file(const PngRecipe& recipe)
{
    std::string file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    const auto append = [](png_structp writer, png_bytep data, std::size_t size) {
        static_cast<std::string*>(png_get_io_ptr(writer))->append(data, data + size);
    };
    // libpng hands `&file` back to `append` through its I/O pointer. There is nothing to flush.
    png_set_write_fn(png, &file, append, [](png_structp) {});
    png_set_compression_buffer_size(png, 100); // Spreads the stream over many chunks.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, recipe.filters);
    png_set_IHDR(png, info, recipe.size.width, recipe.size.height, recipe.bit_depth,
                 recipe.color_type, recipe.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);

    const png_color_16 zero{};
    if (recipe.color_type == PNG_COLOR_TYPE_PALETTE) {
        // Lets the rows hold an index beyond the palette without a complaint from libpng.
        png_set_check_for_invalid_index(png, 0);
        png_set_PLTE(png, info, recipe.palette.data(), recipe.palette.size());
        if (!recipe.palette_alphas.empty())
            png_set_tRNS(png, info, recipe.palette_alphas.data(), recipe.palette_alphas.size(), {});
    } else if (recipe.zero_is_transparent && (recipe.color_type & PNG_COLOR_MASK_ALPHA) == 0) {
        png_set_tRNS(png, info, nullptr, 1, &zero);
    }

    png_write_info(png, info);
    const std::size_t stride = png_get_rowbytes(png, info);
    std::string rows = recipe.rows;
    // Fills up missing rows with zeros, so that libpng never reads past the end. A row takes whole
    // bytes: three pixels of two bits need one.
    rows.resize(stride * recipe.size.height);
    png_write_image(png, row_pointers(rows.data(), stride, recipe.size.height).data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return file;
}

std::string png_file(const platform::Bitmap& bitmap)
{
    PngRecipe recipe{.size = bitmap.size()};
    for (const platform::Pixel pixel : bitmap.pixels()) {
        // Takes red, green, blue and alpha out of the pixel in PNG's order: 0x80112233 becomes 11
        // 22 33 80.
        for (const int shift : {16, 8, 0, 24})
            recipe.rows += static_cast<char>(pixel >> shift);
    }
    return png_file(recipe);
}

platform::Bitmap decode_with_libpng(const std::string& file)
{
    const char* next = file.data();
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // The I/O pointer leads to `next`, which moves on with every read.
    png_set_read_fn(png, &next, [](png_structp reader, png_bytep data, std::size_t size) {
        const char*& position = *static_cast<const char**>(png_get_io_ptr(reader));
        std::memcpy(data, position, size);
        position += size;
    });
    png_read_info(png, info);
    // Together these steps bring any kind of PNG to four bytes a pixel: palettes, small depths and
    // transparent colours are expanded, 16 bits cut to 8, grey spread over three channels, and
    // alpha added where there is none. Blue comes first, as in the bitmap's memory, so libpng can
    // write straight into it.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, platform::opaque, PNG_FILLER_AFTER);
    png_set_bgr(png);

    const platform::Size size{static_cast<int>(png_get_image_width(png, info)),
                              static_cast<int>(png_get_image_height(png, info))};
    platform::Bitmap bitmap(size);
    png_read_image(
        png, row_pointers(bitmap.pixels().data(), bitmap.row(0).size_bytes(), size.height).data());
    png_destroy_read_struct(&png, &info, nullptr);
    return bitmap;
}

std::string bmp_file(platform::Size size, int bits, const std::string& palette,
                     const std::string& rows)
{
    // A file header of 14 bytes and an info header of 40 come before the palette.
    const std::size_t offset = 54 + palette.size();
    // Two 16-bit fields in one number: one plane below, the bits per pixel above.
    const std::size_t planes_and_bits = 1 | bits << 16;
    return "BM" + little_endian({offset + rows.size(), 0, offset}) +
           little_endian({40, std::size_t(size.width), std::size_t(size.height), planes_and_bits}) +
           little_endian({0, 0, 0, 0, palette.size() / 4, 0}) + palette + rows;
}

std::string bmp_file(const platform::Bitmap& bitmap)
{
    std::string rows;
    for (const platform::Pixel pixel : bitmap.pixels())
        rows += little_endian({pixel & platform::color_bits});
    // The negative height marks rows that run from the top down, as in the bitmap. Rows of 32-bit
    // pixels need no padding.
    return bmp_file({bitmap.size().width, -bitmap.size().height}, 32, "", rows);
}

} // namespace test
