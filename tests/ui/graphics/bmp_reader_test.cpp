/*
 * Compares the BMP reader with the platform's decoder on random pictures, then feeds it short and
 * malformed files. `read` turns a refusal into an empty bitmap, so that both outcomes can be
 * compared alike.
 */
#include "image_files.h"
#include "platform/drawing/image_codec.h"
#include "support/pixel_art.h"
#include "ui/graphics/decoders/bmp_reader.h"
#include "ui/skin/skin_limits.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace platform;
using namespace std::string_literals;
using namespace test;

PixelBudget budget()
{
    return {skinner::skin_limits::picture_budget_bytes(), "the test"};
}

Bitmap read(const std::string& file)
{
    // A fresh budget for each file. The `::` is needed because the variable already hides the
    // function in its own initialiser.
    PixelBudget budget = ::budget();
    const auto image = skinner::read_bmp(std::as_bytes(std::span(file)), budget);
    return image ? image->bitmap : Bitmap();
}

TEST(BmpReader, AgreesWithTheSystemDecoder)
{
    std::mt19937 random(1);
    const auto noise = [&](std::size_t size) {
        std::string bytes(size, '\0');
        // `std::ref` lets the generator move on; a copy would repeat the same bytes at each call.
        std::ranges::generate(bytes, std::ref(random));
        return bytes;
    };
    for (const int bits : {1, 4, 8, 16, 24, 32}) {
        for (const int height : {3, -3}) {
            // A palette has 2^bits entries of four bytes. Rows are padded to four bytes: 11 pixels
            // of 24 bits take 33, stored as 36.
            const std::string file = bmp_file({11, height}, bits, noise(bits <= 8 ? 4 << bits : 0),
                                              noise((11 * bits + 31) / 32 * 4 * 3));
            ASSERT_EQ(read(file).size(), (Size{11, 3}));
            PixelBudget budget = ::budget();
            EXPECT_TRUE(read(file) == DecompressImage(std::as_bytes(std::span(file)), budget))
                << bits << " bits, height " << height;
        }
    }
}

TEST(BmpReader, ShowsWhatThereIsOfASmallPictureAndRefusesHostileHeaders)
{
    // Rows run from the bottom up, eight bytes each with two of padding. The lone "d" is no whole
    // pixel and stays blank.
    EXPECT_EQ(read(bmp_file({2, 2}, 24, "", "aaabbb--cccd")), bitmap_of({"c.", "ab"}));

    EXPECT_TRUE(read(bmp_file({4000, 4000}, 24, "", "aaa")).is_empty());
    EXPECT_TRUE(read(bmp_file({-1, 1}, 24, "", "aaa")).is_empty());
    // This height has no positive counterpart in an `int`, so it cannot simply be negated.
    EXPECT_TRUE(read(bmp_file({1, std::numeric_limits<int>::min()}, 24, "", "aaa")).is_empty());
    EXPECT_TRUE(read(bmp_file({1, 1}, 7, "", "aaaa")).is_empty());
    EXPECT_TRUE(read(bmp_file({1, 1}, 24, "", "").substr(0, 53)).is_empty());
}

} // namespace
