/*
 * Tries picture files on two sets of readers: the recorder's own inflater, PNG and BMP readers,
 * and the platform's decoder. Most seeds are built from a fixed byte pattern in many depths and
 * colour types; the platform also gets a JPEG and a tiny GIF. Each read makes a pixel budget of
 * its own, so one input doesn't use up what the next may take.
 */
#include "image_files.h"
#include "platform/drawing/image_codec.h"
#include "targets/target.h"
#include "ui/graphics/decoders/bmp_reader.h"
#include "ui/graphics/decoders/inflate.h"
#include "ui/graphics/decoders/raw_png_decoder.h"
#include "ui/skin/skin_limits.h"

// None of these readers looks at a checksum.

namespace fuzz {
namespace {

constexpr platform::Size seed_size{8, 5};

std::string pattern(size_t size)
{
    std::string bytes;
    // Gives 0, 37, 148, 74, 74, 148, 37, and then the same again.
    while (bytes.size() < size)
        bytes += static_cast<char>(bytes.size() * bytes.size() % 7 * 37);
    return bytes;
}

Files bmp_files(std::initializer_list<int> depths)
{
    Files files;
    for (const int bits : depths) {
        // BMP rows are padded to 4 bytes: 8 pixels of 1 bit take 4 bytes, and of 24 bits take 24.
        // Up to 8 bits there is also a palette with 4 bytes a colour, so 8 bytes for 1 bit and
        // 1024 for 8.
        const size_t row_bytes = (seed_size.width * bits + 31) / 32 * 4;
        files.push_back(test::bmp_file(seed_size, bits, pattern(bits <= 8 ? 4 << bits : 0),
                                       pattern(row_bytes * seed_size.height)));
    }
    return files;
}

bool read_ourselves(test::ScratchDevice& /*device*/, std::string_view file)
{
    constexpr size_t limit = 100'000;
    const auto bytes = std::as_bytes(std::span(file));
    const size_t inflated = skinner::inflate_zlib_stream(bytes, limit).size();
    require(inflated <= limit, "the inflater keeps to its limit");

    platform::PixelBudget budget(skinner::skin_limits::picture_budget_bytes(), "the fuzzed file");
    skinner::LumoRawPngDecoder png(budget);
    png.decode(bytes);
    // BMP is tried only if no PNG came out; the inflater has run in any case.
    return !png.take_output().is_empty() || skinner::read_bmp(bytes, budget) || inflated > 0;
}

Files make_own_seeds(const test::ScratchDevice& /*device*/)
{
    constexpr std::pair<int, int> types[] = {
        {PNG_COLOR_TYPE_GRAY, 1},       {PNG_COLOR_TYPE_GRAY, 8},    {PNG_COLOR_TYPE_RGB, 8},
        {PNG_COLOR_TYPE_RGB, 16},       {PNG_COLOR_TYPE_PALETTE, 4}, {PNG_COLOR_TYPE_PALETTE, 8},
        {PNG_COLOR_TYPE_GRAY_ALPHA, 8}, {PNG_COLOR_TYPE_RGBA, 8},
    };
    Files seeds = bmp_files({1, 2, 4, 8, 16, 24, 32});
    for (const auto& [type, depth] : types) {
        // With 7 BMP files ahead, every other PNG is interlaced, starting with the second. One
        // more depth in that list would swap them.
        test::PngRecipe recipe{.size = {17, 9},
                               .color_type = type,
                               .bit_depth = depth,
                               .interlaced = seeds.size() % 2 == 0,
                               .rows = pattern(600),
                               .zero_is_transparent =
                                   type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_RGB};
        if (type == PNG_COLOR_TYPE_PALETTE) {
            // All colours are the same, but the first is transparent, the second half so, and the
            // rest opaque.
            recipe.palette.assign(1 << depth, {1, 2, 3});
            recipe.palette_alphas = {0, 128};
        }
        seeds.push_back(test::png_file(recipe));
    }
    constexpr std::string_view data_chunk = "IDAT";
    // The inflater needs a seed that starts with a zlib stream, so this is the last PNG from its
    // pixel data on.
    seeds.push_back(seeds.back().substr(seeds.back().find(data_chunk) + data_chunk.size()));
    return seeds;
}

bool read_by_system(test::ScratchDevice& /*device*/, std::string_view file)
{
    platform::PixelBudget budget(skinner::skin_limits::picture_budget_bytes(), "the fuzzed file");
    return !platform::DecompressImage(std::as_bytes(std::span(file)), budget).is_empty();
}

Files make_system_seeds(const test::ScratchDevice& /*device*/)
{
    using namespace std::string_literals;
    Files seeds = bmp_files({1, 4, 8, 16, 24, 32});
    seeds.push_back(test::read_file(test::source_path("tests/data/orange.jpg")));
    // The suffix keeps the zero bytes, where a plain literal would end the string.
    seeds.push_back("GIF89a\2\0\1\0\x80\0\0"s // 2 x 1 pixels and two colours,
                    "\xFF\0\0\0\0\xFF"s       // red and blue,
                    "\x21\xF9\4\1\0\0\1\0"s   // of which the second is transparent.
                    ",\0\0\0\0\2\0\1\0\0"s    // One frame,
                    "\2\2\x44\x0A\0;"s);      // with a pixel of each.
    return seeds;
}

} // namespace

const Target picture_target{"picture", read_ourselves, make_own_seeds};
const Target system_picture_target{"system_picture", read_by_system, make_system_seeds};

} // namespace fuzz
