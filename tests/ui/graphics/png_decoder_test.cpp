/*
 * Runs LumoRawPngDecoder on generated PNG files and compares its bitmaps with those of libpng,
 * pixel for pixel. The decoder gives two answers, which the tests keep apart: whether it takes the
 * data for a PNG at all, and the bitmap, which may be empty or partly filled even when it does.
 * Later tests feed it cut, oversized and malformed files.
 */
#include "image_files.h"
#include "platform/drawing/image_codec.h"
#include "support/host.h"
#include "support/pixel_art.h"
#include "ui/graphics/decoders/raw_png_decoder.h"
#include "ui/skin/skin_limits.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace platform;
using namespace std::string_literals;
using namespace test;

// By default this also expects the data to be taken for a PNG, even where no picture comes out;
// pass false for data that must be turned away. The budget is declared before the decoder that
// receives it, and so outlives it.
Bitmap decode(const std::string& file, bool is_png = true)
{
    PixelBudget budget(skinner::skin_limits::picture_budget_bytes(), "the test");
    skinner::LumoRawPngDecoder decoder(budget);
    EXPECT_EQ(decoder.decode(std::as_bytes(std::span(file))), is_png);
    return decoder.take_output();
}

/// Noise with runs of zeros, so that some pixels have the transparent colour.
PngRecipe noise(Size size, int color_type, int bit_depth)
{
    // The seed is fixed, so a failing combination fails again on the next run.
    std::mt19937 random(1);
    const auto byte = [&] { return static_cast<png_byte>(random()); };
    PngRecipe recipe{.size = size, .color_type = color_type, .bit_depth = bit_depth};
    // Six bytes a pixel cover 16-bit RGB, the largest pixel among the types compared with libpng.
    // About one draw in 16 adds nine zeros, enough for a whole pixel of zeros.
    while (std::ssize(recipe.rows) < size.width * size.height * 6)
        recipe.rows += random() % 16 == 0 ? std::string(9, '\0') : std::string(1, byte());
    // A PNG palette has at most 256 entries, so a depth of 16 must not ask for more: depth 4 gives
    // 16 entries, 8 and above 256.
    for (int i = 0; i < 1 << std::min(bit_depth, 8); ++i)
        recipe.palette.push_back({byte(), byte(), byte()});
    return recipe;
}

TEST(PngDecoder, AgreesWithLibpngOnEveryTypeFilterAndLayout)
{
    const std::pair<int, int> types[] = {{PNG_COLOR_TYPE_GRAY, 1},    {PNG_COLOR_TYPE_GRAY, 8},
                                         {PNG_COLOR_TYPE_RGB, 8},     {PNG_COLOR_TYPE_RGB, 16},
                                         {PNG_COLOR_TYPE_PALETTE, 4}, {PNG_COLOR_TYPE_PALETTE, 8},
                                         {PNG_COLOR_TYPE_GA, 8},      {PNG_COLOR_TYPE_RGBA, 8}};
    const int filters[] = {PNG_FILTER_NONE, PNG_FILTER_SUB,   PNG_FILTER_UP,
                           PNG_FILTER_AVG,  PNG_FILTER_PAETH, PNG_ALL_FILTERS};
    for (const auto& [color_type, depth] : types) {
        // Interlacing spreads the pixels over seven passes, and in images this small some passes
        // are empty: 1 x 1 fills only the first.
        for (const Size size : {Size{1, 1}, Size{3, 3}, Size{2, 9}, Size{37, 21}}) {
            PngRecipe recipe = noise(size, color_type, depth);
            // Four variants for each filter: bit 0 turns interlacing on, bit 1 transparency.
            // Variant 7 is thus PNG_FILTER_SUB with both.
            for (std::size_t variant = 0; variant < 4 * std::size(filters); ++variant) {
                recipe.filters = filters[variant / 4];
                recipe.interlaced = (variant & 1) != 0;
                recipe.zero_is_transparent = (variant & 2) != 0;
                // Filled anew each time, as the line below may have emptied it. Six alphas are
                // fewer than either palette has entries; the entries beyond them are opaque.
                recipe.palette_alphas = {200, 0, 1, 255, 128, 7};
                recipe.palette_alphas.resize(recipe.zero_is_transparent ? 6 : 0);

                const std::string file = png_file(recipe);
                ASSERT_TRUE(decode(file) == decode_with_libpng(file))
                    << "type " << color_type << ", depth " << depth << ", width " << size.width
                    << ", variant " << variant;
            }
        }
    }
}

TEST(PngDecoder, ScreenshotsKeepTheirColoursAndAreOpaque)
{
    const TemporaryFolder folder;
    Bitmap screen({3, 2});
    // The alpha of this pixel is zero, yet it has to come back from the file as 0xFF, with its
    // colour unchanged.
    screen.at({2, 1}) = 0x123456;
    ASSERT_TRUE(write_png(screen, folder.path() / "shot.png"));

    const Bitmap shot = decode_with_libpng(read_file(folder.path() / "shot.png"));
    EXPECT_EQ(shot.at({2, 1}), 0xFF123456);
    EXPECT_EQ(decode(read_file(folder.path() / "shot.png")), shot);
}

TEST(PngDecoder, PixelsThatAreNeverWrittenAreZero)
{
    const Bitmap beyond_palette = decode(png_file(PngRecipe{.size = {2, 1},
                                                            .color_type = PNG_COLOR_TYPE_PALETTE,
                                                            .rows = "\0\1"s,
                                                            .palette = {{1, 2, 3}}}));
    EXPECT_EQ(beyond_palette.at({0, 0}), 0xFF010203);
    // Index 1 lies beyond the single palette entry, so its pixel stays zero, transparent black.
    EXPECT_EQ(beyond_palette.at({1, 0}), 0U);

    const std::string file = png_file(noise({30, 30}, PNG_COLOR_TYPE_RGB, 8));
    const Bitmap whole = decode(file);
    // Noise hardly compresses, so half the file yields roughly half of the 900 pixels; the
    // tolerance allows for headers and for data that was cut in mid-block. The bitmap keeps its
    // full size.
    const Bitmap part = decode(file.substr(0, file.size() / 2));
    ASSERT_EQ(part.size(), whole.size());
    const auto rest = std::ranges::mismatch(part.pixels(), whole.pixels()).in1;
    EXPECT_NEAR(rest - part.pixels().begin(), 450, 150);
    EXPECT_TRUE(std::all_of(rest, part.pixels().end(), [](Pixel pixel) { return pixel == 0; }));
}

TEST(PngDecoder, RefusesWhatItCannotOrMustNotDecode)
{
    const std::string file = png_file(bitmap_of({"ab"}));
    const auto with_size = [&](const std::string& size) {
        // Eight bytes of signature, a length and a chunk type of four bytes each precede the
        // width, so bytes 16 to 23 are the width and height.
        return std::string(file).replace(16, 8, size);
    };
    // These files pass as PNGs but give no bitmap. The area that wraps is 65,536 x 65,536, which
    // is 2^32 and so zero in 32 bits; the large size is 3,840 x 3,840, about 59 million bytes of
    // pixels claimed by a tiny file.
    const std::pair<const char*, std::string> without_output[] = {
        {"no header", file.substr(0, 20)},
        {"2-bit grey", png_file(noise({2, 2}, PNG_COLOR_TYPE_GRAY, 2))},
        {"16-bit RGBA", png_file(noise({2, 2}, PNG_COLOR_TYPE_RGBA, 16))},
        {"no width", with_size("\0\0\0\0\0\0\0\1"s)},
        {"an area that wraps to zero", with_size("\0\1\0\0\0\1\0\0"s)},
        {"a size beyond int", with_size("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF")},
        {"a large size with little data", with_size("\0\0\x0F\0\0\0\x0F\0"s)},
    };
    for (const auto& [what, broken] : without_output)
        EXPECT_TRUE(decode(broken).is_empty()) << what;

    EXPECT_TRUE(decode(file.substr(0, 7), false).is_empty());
    EXPECT_TRUE(decode("X" + file.substr(1), false).is_empty());
    // Offset 33 is just behind the header chunk: 8 bytes of signature and 25 of chunk. The palette
    // put there is 7 bytes long, which is no multiple of three.
    EXPECT_TRUE(decode(std::string(file).insert(33, "\0\0\0\7PLTE1234567sums"s), false).is_empty());
}

} // namespace
