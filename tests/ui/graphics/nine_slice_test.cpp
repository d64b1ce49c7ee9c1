/*
 * Draws small character images, one character to a pixel, through draw_nine_slice and compares the
 * screen with the expected text. Four points cut the image into corners, edges and a middle, and
 * the tests cover tiling, stretching, cropping and scale. map_nine_slice_point is held to the same
 * pixels, so that hits and drawing can't drift apart.
 */
#include "support/pixel_art.h"
#include "ui/graphics/blit_context.h"
#include "ui/graphics/nine_slice.h"

#include <gtest/gtest.h>

namespace {

using namespace skinner;
using namespace test;

Art drawn(const Art& image, const NineSlice& slices, Size size, int scale = 1)
{
    platform::Bitmap screen(size);
    const platform::Bitmap source = bitmap_of(image);
    draw_nine_slice(BlitContext(platform::DeviceContext(screen), source), screen.bounds(), slices,
                    scale);
    return art_of(screen);
}

// The '-' pixels lie outside the outer start and end of both slicings below, so one of them in a
// result means that a part was read from beyond its bounds.
const Art framed{"--------", "-ABabcC-", "-DEdefF-", "-GHghiI-", "-JKjklL-"};
constexpr NineSlice tiled{{1, 1}, {3, 2}, {6, 4}, {7, 5}, false};
constexpr NineSlice stretched{{1, 1}, {3, 2}, {6, 4}, {7, 5}, true};

TEST(NineSlice, CopiesCornersAndTilesOrStretchesTheRest)
{
    // Ten columns less the borders of 2 and 1 leave 7 for "abc": tiled they read "abcabca",
    // stretched "aaabbcc", where column i takes source column i * 3 / 7.
    EXPECT_EQ(drawn(framed, tiled, {10, 5}),
              (Art{"ABabcabcaC", "DEdefdefdF", "GHghighigI", "DEdefdefdF", "JKjkljkljL"}));
    EXPECT_EQ(drawn(framed, stretched, {10, 5}),
              (Art{"ABaaabbccC", "DEdddeeffF", "DEdddeeffF", "GHggghhiiI", "JKjjjkkllL"}));
}

TEST(NineSlice, BordersThatDoNotFitKeepTheirOuterPixels)
{
    const Art image{"abcdefghij-KLMNOP"};
    const auto row = [&](int left, int right, int width) {
        return drawn(image, {{0, 0}, {left, 0}, {17 - right, 1}, {17, 1}}, {width, 1}).front();
    };
    // Borders of 10 and 6 are 5 pixels too wide for 11: the left one loses 2 and the right one 3,
    // each at its inner end.
    EXPECT_EQ(row(10, 6, 11), "abcdefghNOP");
    EXPECT_EQ(row(1, 10, 5), "LMNOP");
    EXPECT_EQ(row(10, 1, 4), "abcd");
}

TEST(NineSlice, APartOfOneDesignPixelIsOneColour)
{
    const Art image{"ABabCD", "EFcdGH", "efghij", "klmnop", "IJqrKL", "MNstOP"};
    // At scale 2 the middle part is 2 x 2 bitmap pixels, so its upper left one, 'g', fills it, and
    // 'h', 'm' and 'n' never show.
    EXPECT_EQ(drawn(image, {{0, 0}, {2, 2}, {4, 4}, {6, 6}}, {7, 5}, 2),
              (Art{"ABaaaCD", "EFaaaGH", "eegggii", "IJqqqKL", "MNqqqOP"}));
}

TEST(NineSlice, MappingAndClippedDrawingAgreeWithTheWholeDrawing)
{
    const Rect area{3, 2, 16, 11};
    const platform::Bitmap source = bitmap_of(framed);
    for (const NineSlice& slices : {tiled, stretched}) {
        const platform::Bitmap whole = bitmap_of(drawn(framed, slices, area.size()));
        platform::Bitmap screen({18, 12});
        for (Point point; point.y < 12; ++point.y) {
            for (point.x = 0; point.x < 18; ++point.x) {
                // Clipping to a single pixel shows whether tiles and stretched parts keep their
                // phase when only a piece of the area is painted.
                const auto dc = platform::DeviceContext(screen).clipped(Rect::at(point, {1, 1}));
                draw_nine_slice(BlitContext(dc, source), area, slices, 1);

                const auto mapped = map_nine_slice_point(point, area, slices);
                ASSERT_EQ(mapped.has_value(), area.contains(point));
                ASSERT_EQ(screen.at(point), mapped ? source.at(*mapped) : 0);
                ASSERT_EQ(screen.at(point), mapped ? whole.at(point - area.origin()) : 0);
            }
        }
    }
}

TEST(NineSlice, GeometryThatMakesNoSenseIsHarmless)
{
    // The inner start equals the inner end, so the middle has no width to divide by; the point
    // still maps, to the origin.
    const NineSlice no_middle{{0, 0}, {2, 2}, {2, 2}, {4, 4}, false};
    EXPECT_EQ(map_nine_slice_point({5, 5}, {0, 0, 10, 10}, no_middle), Point{});

    for (const bool stretch : {false, true}) {
        const NineSlice outside{{900, 900}, {901, 901}, {902, 902}, {65535, 65535}, stretch};
        const NineSlice inside_out{{7, 5}, {6, 4}, {3, 2}, {1, 1}, stretch};
        EXPECT_EQ(drawn(framed, outside, {2, 2}), (Art{"..", ".."}));
        EXPECT_EQ(drawn(framed, inside_out, {2, 2}), (Art{"..", ".."}));
    }
}

} // namespace
