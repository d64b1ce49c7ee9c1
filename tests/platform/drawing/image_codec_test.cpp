#include "platform/drawing/image_codec.h"
#include "support/host.h"
#include "support/pixel_art.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;
using namespace std::string_literals;
using namespace test;

/// Three pixels in a row: colour 0, then twice colour 1, which is the transparent one.
const std::string gif = "GIF89a\x03\0\x01\0\x80\0\0aaabbb"
                        "\x21\xF9\x04\x01\0\0\x01\0"
                        "\x2C\0\0\0\0\x03\0\x01\0\0\x02\x02\x44\x52\0;"s;

Bitmap decode(const std::string& file)
{
    return DecompressImage(std::as_bytes(std::span(file)));
}

TEST(ImageCodec, DecodesGifWithWhiteWhereItIsTransparent)
{
    EXPECT_EQ(decode(gif), bitmap_of({"a##"}));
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
