#include "platform/drawing/image_codec.h"
#include "platform/drawing/jpeg_check.h"
#include "support/host.h"
#include "support/picture_bytes.h"
#include "support/pixel_art.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace platform;
using namespace std::string_literals;
using namespace test;

/// Three pixels in a row: colour 0, then twice colour 1, which is the transparent one.
const std::string gif = "GIF89a\x03\0\x01\0\x80\0\0aaabbb"
                        "\x21\xF9\x04\x01\0\0\x01\0"
                        "\x2C\0\0\0\0\x03\0\x01\0\0\x02\x02\x44\x52\0;"s;

Bitmap decode(const std::string& file, std::string_view name = {})
{
    PixelBudget budget(std::numeric_limits<std::size_t>::max(), "the test");
    return DecompressImage(std::as_bytes(std::span(file)), budget, name);
}

/// 8 x 8 pixels of middle grey: a scan of the DC coefficients, which are all 0, then `scans` - 1
/// of AC coefficients, which end at once. Each table has one code, of one bit.
std::string progressive_grey(int scans)
{
    const std::string one_code = "\1"s + std::string(15, '\0') + '\0';
    std::string file = "\xFF\xD8"s + jpeg_segment('\xDB', '\0' + std::string(64, '\1')) +
                       jpeg_segment('\xC2', "\x08\0\x08\0\x08\x01\x01\x11\0"s) +
                       jpeg_segment('\xC4', '\0' + one_code) +
                       jpeg_segment('\xC4', '\x10' + one_code) +
                       jpeg_segment('\xDA', "\x01\x01\0\0\0\0"s) + '\x7F';
    for (int i = 1; i < scans; ++i)
        file += jpeg_segment('\xDA', "\x01\x01\0\x01\x3F\0"s) + '\x7F';
    return file + "\xFF\xD9";
}

TEST(ImageCodec, DecodesGifWithWhiteWhereItIsTransparent)
{
    EXPECT_EQ(decode(gif), bitmap_of({"a##"}));
}

TEST(ImageCodec, DecodesGifsOfAnEncoderButNotThoseWhoseCodesYieldFarMorePixels)
{
    const auto gradient = [](Point point) { return std::uint32_t(point.x << 16 | point.y << 8); };
    const auto noise = [](Point point) { return std::uint32_t(point.x * 7919 ^ point.y * 104729); };
    for (const auto color_of : {+gradient, +noise}) {
        for (const Size size : {Size{1, 1}, Size{255, 3}, Size{640, 480}})
            EXPECT_EQ(decode(gif_from_encoder(size, color_of)).size(), size);
    }

    // A thousand codes yield half a million pixels, which the decoder would go on writing out long
    // after it had filled a smaller frame.
    EXPECT_EQ(decode(gif_of_long_strings({512, 512}, 1000)).size(), (Size{512, 512}));
    EXPECT_TRUE(decode(gif_of_long_strings({256, 256}, 1000)).is_empty());
    testing::internal::CaptureStderr();
    EXPECT_TRUE(decode(gif_of_long_strings({1, 1}, 100'000), "long.gif").is_empty());
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::MatchesRegex("quillory: long\\.gif is not loaded: [^\n]*\n"));
}

TEST(ImageCodec, DecodesJpeg)
{
    const Bitmap bitmap = decode(read_file(source_path("tests/data/orange.jpg")));
    ASSERT_EQ(bitmap.size(), (Size{8, 4}));
    const Color color = Color::rgb(bitmap.at({7, 3}));
    EXPECT_NEAR(color.red, 200, 2);
    EXPECT_NEAR(color.green, 100, 2);
    EXPECT_NEAR(color.blue, 40, 2);
}

TEST(ImageCodec, DecodesProgressiveJpegOfAsManyScansAsMayBe)
{
    const Bitmap bitmap = decode(progressive_grey(most_jpeg_scans));
    ASSERT_EQ(bitmap.size(), (Size{8, 8}));
    EXPECT_EQ(bitmap.at({7, 7}), Color::rgb(0x808080).pixel());
    EXPECT_TRUE(decode(progressive_grey(most_jpeg_scans + 1)).is_empty());
}

// Decoding holds several times what the bitmap does, and never more than 24 bytes for each pixel;
// what is held once it is done is the bitmap.
TEST(ImageCodec, DecodesWhatItsBudgetAffordsAndHoldsOnlyTheBitmapAfterwards)
{
    const std::string jpeg = read_file(source_path("tests/data/orange.jpg"));
    const std::size_t bitmap = 8 * 4 * sizeof(Pixel);
    for (const auto& [bytes, is_decoded] : {std::pair{6 * bitmap, true}, {bitmap, false}}) {
        PixelBudget budget(bytes, "the test");
        EXPECT_EQ(!DecompressImage(std::as_bytes(std::span(jpeg)), budget).is_empty(), is_decoded);
        EXPECT_EQ(budget.held(), is_decoded ? bitmap : 0);
    }
}

TEST(ImageCodec, RefusesBrokenFilesAndSizesThatTheyCannotHold)
{
    EXPECT_TRUE(decode("").is_empty());
    EXPECT_TRUE(decode(gif.substr(0, 20)).is_empty());
    EXPECT_TRUE(decode(std::string(gif).replace(6, 4, "\xFF\x0F\xFF\x0F")).is_empty());
}

TEST(ImageCodec, WritesPngButDoesNotDecodeIt)
{
    const TemporaryFolder folder;
    const Bitmap bitmap = bitmap_of({"ab"});
    ASSERT_TRUE(write_png(bitmap, folder.path() / "shot.png"));
    EXPECT_TRUE(read_file(folder.path() / "shot.png").starts_with("\x89PNG"));
    EXPECT_TRUE(decode(read_file(folder.path() / "shot.png")).is_empty());

    EXPECT_FALSE(write_png(bitmap, folder.path() / "missing" / "shot.png"));
    EXPECT_FALSE(write_png(bitmap, "/dev/full"));
}

} // namespace
