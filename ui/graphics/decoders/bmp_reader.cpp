/*
 * Turns the bytes of a BMP file into a bitmap, pixel by pixel. The header is checked first, then
 * the rows are cut out and the budget is charged, and only then are the palette read and the
 * bitmap made. Offsets from the header are not compared with the file's size, so they go through
 * part_of, which clips them, and read_pixel tests that a pixel's bits are there.
 */
#include "ui/graphics/decoders/bmp_reader.h"

#include "base/files/binary.h"
#include "ui/graphics/decoders/raster.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace skinner {
namespace {

using Bytes = std::span<const std::byte>;
using Palette = std::array<Color, 256>;

constexpr std::size_t file_header_size = 14;
constexpr std::size_t least_info_size = 40;

struct Header {
    Size size;
    bool is_top_down;
    unsigned bits;
    std::size_t palette_offset;
    std::size_t pixel_offset;
};

std::optional<Header> read_header(Bytes file)
{
    constexpr std::uint16_t signature = 'B' | 'M' << 8;
    constexpr std::uint32_t uncompressed = 0;
    constexpr std::array depths{1U, 2U, 4U, 8U, 16U, 24U, 32U};
    // The size test comes first because the loads below reach as far as byte 34.
    if (file.size() < file_header_size + least_info_size ||
        liba::load_le<std::uint16_t>(file) != signature)
        return std::nullopt;

    const auto pixel_offset = liba::load_le<std::uint32_t>(file, 10);
    const auto info_size = liba::load_le<std::uint32_t>(file, 14);
    const auto width = liba::load_le<std::int32_t>(file, 18);
    // Held in 64 bits so that std::abs can't overflow on the lowest 32-bit value.
    const std::int64_t height = liba::load_le<std::int32_t>(file, 22);
    const unsigned bits = liba::load_le<std::uint16_t>(file, 28);
    const auto compression = liba::load_le<std::uint32_t>(file, 30);

    const Size size{width, static_cast<int>(std::abs(height))};
    if (info_size < least_info_size || compression != uncompressed ||
        std::ranges::count(depths, bits) == 0 || !platform::Bitmap::can_have(size))
        return std::nullopt;
    // The palette follows the info header, whose length varies: 40 bytes put it at 54, 124 bytes
    // at 138.
    return Header{size, height < 0, bits, file_header_size + info_size, pixel_offset};
}

/// As much of that part of the file as there is.
Bytes part_of(Bytes file, std::size_t offset, std::size_t length)
{
    const Bytes rest = file.subspan(std::min(offset, file.size()));
    return rest.first(std::min(length, rest.size()));
}

/// Blue is stored first.
Color color_at(Bytes bytes, std::size_t offset)
{
    const auto bgr = as_numbers(bytes.subspan(offset));
    return {bgr[2], bgr[1], bgr[0]};
}

Palette read_palette(Bytes file, const Header& header)
{
    constexpr std::size_t entry_size = 4;
    Palette palette;
    const Bytes table = part_of(file, header.palette_offset, palette.size() * entry_size);
    for (std::size_t i = 0; i < table.size() / entry_size; ++i)
        palette[i] = color_at(table, i * entry_size);
    return palette;
}

Color from_555(unsigned value)
{
    // Repeating the top bits below the five makes 31 into 255.
    const auto widen = [](unsigned bits) -> std::uint8_t { return bits << 3 | (bits >> 2 & 7); };
    // Higher fields need no mask, as their bits fall off in the conversion to eight bits.
    return {widen(value >> 10), widen(value >> 5), widen(value)};
}

Color read_pixel(Bytes row, std::size_t x, unsigned bits, const Palette& palette)
{
    // A row that breaks off is shorter than the stride. With 8 bytes left at 24 bits, pixel 2
    // needs 72 bits of 64 and is black.
    if ((x + 1) * bits > row.size() * 8)
        return platform::black;
    if (bits <= 8)
        return palette[packed_sample(as_numbers(row), x, bits)];
    if (bits == 16)
        return from_555(liba::load_le<std::uint16_t>(row, 2 * x));
    return color_at(row, x * bits / 8);
}

} // namespace

std::optional<BmpImage> read_bmp(Bytes file, platform::PixelBudget& budget)
{
    const auto header = read_header(file);
    if (!header)
        return std::nullopt;

    const Size size = header->size;
    // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, which become 16 bytes.
    const std::size_t stride = (header->bits * size.width + 31) / 32 * 4;
    const std::size_t pixel_bytes = stride * size.height;
    const Bytes rows = part_of(file, header->pixel_offset, pixel_bytes);
    // The budget comes last, so a file rejected for missing rows takes nothing from it.
    if ((rows.size() < pixel_bytes && !may_be_incomplete(size)) || !budget.take(size))
        return std::nullopt;

    const Palette palette = read_palette(file, *header);
    BmpImage image{platform::Bitmap(size), pixel_bytes};
    for (int y = 0; y < size.height; ++y) {
        const int stored_y = header->is_top_down ? y : size.height - 1 - y;
        const Bytes row = part_of(rows, stored_y * stride, stride);
        for (int x = 0; x < size.width; ++x)
            image.bitmap.at({x, y}) = read_pixel(row, x, header->bits, palette).pixel();
    }
    return image;
}

} // namespace skinner
