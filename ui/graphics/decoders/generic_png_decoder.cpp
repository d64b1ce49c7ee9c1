/*
 * Walks the chunks of a PNG file, gathers what they say in info_, and inflates the joined image
 * data for a subclass. The walk finishes before prepare_output is called, so the subclass sees the
 * complete info there and answers with the number of scanline bytes it wants. Unless that is 0,
 * end_output follows with what could be inflated.
 */
#include "ui/graphics/decoders/generic_png_decoder.h"

#include "ui/graphics/decoders/inflate.h"
#include "ui/graphics/decoders/raster.h"

#include <algorithm>
#include <string>

namespace skinner {
namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::array<std::uint8_t, 8> signature{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

struct Chunk {
    std::string type;
    Bytes data;
};

// Needs four bytes: 00 00 01 2C gives 0 << 16 | 300, which is 300.
std::uint32_t big_endian(Bytes bytes)
{
    return packed_sample(bytes, 0, 16) << 16 | packed_sample(bytes, 1, 16);
}

bool png_check_signature(Bytes file)
{
    return file.size() >= signature.size() &&
           std::ranges::equal(file.first(signature.size()), signature);
}

/// Takes the first chunk from `rest`. Nothing when its data is not all there.
std::optional<Chunk> png_read_chunk(Bytes& rest)
{
    constexpr std::size_t field = 4; // The length, the type and the checksum are one each.
    // The first test keeps the subtraction in the second from wrapping below zero.
    if (rest.size() < 2 * field || big_endian(rest) > rest.size() - 2 * field)
        return std::nullopt;

    const Bytes type = rest.subspan(field, field);
    const Bytes data = rest.subspan(2 * field, big_endian(rest));
    // The data may be whole while the checksum is cut off, so the step past it stops at the end of
    // the file.
    rest = rest.subspan(std::min(3 * field + data.size(), rest.size()));
    return Chunk{{type.begin(), type.end()}, data};
}

} // namespace

std::optional<std::array<std::uint32_t, 2>> png_dimensions(std::span<const std::byte> beginning)
{
    constexpr std::size_t size_fields = 8;
    Bytes rest = as_numbers(beginning);
    if (!png_check_signature(rest))
        return std::nullopt;
    rest = rest.subspan(signature.size());
    const auto header = png_read_chunk(rest);
    if (!header || header->type != "IHDR" || header->data.size() < size_fields)
        return std::nullopt;
    return std::array{big_endian(header->data), big_endian(header->data.subspan(4))};
}

bool LumoGenericPngDecoder::decode(std::span<const std::byte> file)
{
    Bytes rest = as_numbers(file);
    if (!png_check_signature(rest))
        return false;
    rest = rest.subspan(signature.size());

    // A second file must not inherit the palette or transparency of the first.
    info_ = {};
    // The IDAT chunks are pieces of a single zlib stream, cut at arbitrary points, so they are
    // joined before inflating.
    std::vector<std::uint8_t> stream;
    while (const auto chunk = png_read_chunk(rest)) {
        if (chunk->type == "IEND")
            break;
        if (chunk->type == "IHDR")
            read_header(chunk->data);
        else if (chunk->type == "tRNS")
            read_transparency(chunk->data);
        else if (chunk->type == "IDAT")
            stream.insert(stream.end(), chunk->data.begin(), chunk->data.end());
        else if (chunk->type == "PLTE" && !read_palette(chunk->data))
            return false;
    }

    if (const std::size_t wanted = prepare_output(); wanted != 0) {
        auto scanlines = inflate_zlib_stream(std::as_bytes(std::span(stream)), wanted);
        end_output(scanlines);
    }
    return true;
}

void LumoGenericPngDecoder::read_header(Bytes data)
{
    constexpr std::size_t header_size = 13;
    constexpr std::uint8_t adam7 = 1;
    // A short header leaves the defaults, whose size and bit depth are 0.
    if (data.size() < header_size)
        return;

    info_.width = big_endian(data);
    info_.height = big_endian(data.subspan(4));
    info_.bit_depth = data[8];
    info_.color_type = static_cast<PngColorType>(data[9]);
    info_.interlaced = data[12] == adam7;
}

// A later palette replaces an earlier one. The length must be a multiple of three: 7 bytes give
// two entries, one byte left over and false.
bool LumoGenericPngDecoder::read_palette(Bytes data)
{
    info_.palette.clear();
    for (; data.size() >= 3; data = data.subspan(3))
        info_.palette.push_back({data[0], data[1], data[2]});
    return data.empty();
}

// The layout depends on the colour type, so the header has to be read before this. Grey and RGB
// samples take 16 bits here at any bit depth, and stay unscaled.
void LumoGenericPngDecoder::read_transparency(Bytes data)
{
    const auto sample = [data](std::size_t index) { return packed_sample(data, index, 16); };
    const std::size_t samples = data.size() / 2;

    if (info_.color_type == PngColorType::Palette)
        info_.palette_alphas.assign(data.begin(), data.end());
    else if (info_.color_type == PngColorType::Grey && samples >= 1)
        info_.transparent_samples = {sample(0), sample(0), sample(0)};
    else if (info_.color_type == PngColorType::Rgb && samples >= 3)
        info_.transparent_samples = {sample(0), sample(1), sample(2)};
}

} // namespace skinner
