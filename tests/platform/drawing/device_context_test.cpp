/*
 * Draws into small bitmaps and compares them as rows of characters or pixel by pixel. The
 * rectangles often reach beyond the source or the target on purpose, so that clipping and offsets
 * are tested together.
 */
#include "platform/drawing/device_context.h"
#include "support/pixel_art.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using namespace platform;
using namespace test;

TEST(DeviceContext, OriginsAddUpAndClipsOnlyNarrow)
{
    Bitmap screen({6, 4});
    const DeviceContext window = DeviceContext(screen).within({2, -1, 9, 3});

    // The origin lands at (2 - 1, -1 + 2) = (1, 1). The window's left edge at 2 and the clip's
    // right edge at 1 + 3 = 4 leave columns 2 and 3.
    FillRect(window.within({-1, 2, 3, 9}).clipped({-9, -9, 3, 9}), {-50, 0, 50, 50}, white);
    FillRect(window.clipped({20, 0, 30, 9}), {-50, -50, 50, 50}, white);

    EXPECT_EQ(art_of(screen), (Art{"......", "..##..", "..##..", "......"}));
}

TEST(DeviceContext, BlitsStayWithinSourceAndTarget)
{
    const Bitmap source = bitmap_of({"abc", "def"});
    Bitmap copied({4, 3});
    // Target (x, y) takes source (x + 1, y - 1), so row 0 and column 2 have no source and stay
    // untouched.
    BitBlt(DeviceContext(copied), {-1, 0, 9, 9}, source, {0, -1});
    EXPECT_EQ(art_of(copied), (Art{"....", "bc..", "ef.."}));

    Bitmap stretched({9, 4});
    // Ten columns from five and four rows from two double each pixel.
    StretchBlt(DeviceContext(stretched), {-1, 0, 9, 4}, source, {-1, 1, 4, 3});
    EXPECT_EQ(art_of(stretched), (Art{".ddeeff..", ".ddeeff..", ".........", "........."}));
}

TEST(DeviceContext, RasterOperations)
{
    // For SrcAlpha the source's alpha, 0x40, weighs a quarter: green is 15 / 4 + 60 * 3 / 4 =
    // 48.75, cut to 0x30.
    const std::pair<RasterOp, Pixel> cases[] = {{RasterOp::SrcCopy, 0xFF0F00},
                                                {RasterOp::SrcPaint, 0xFF3FFF},
                                                {RasterOp::SrcAnd, 0x000C00},
                                                {RasterOp::SrcAlpha, 0x3F30BF}};
    for (const auto& [operation, expected] : cases) {
        Bitmap source({1, 1});
        Bitmap target({1, 1});
        source.at({}) = 0x40FF0F00;
        target.at({}) = 0xFF003CFF;
        BitBlt(DeviceContext(target), target.bounds(), source, {}, operation);
        EXPECT_EQ(target.at({}) & color_bits, expected);
    }
}

TEST(DeviceContext, ShapesAreSolidInsideAndSoftAtTheEdge)
{
    Bitmap rounded({12, 12});
    RoundRect(DeviceContext(rounded), {1, 1, 11, 11}, 4, white);
    EXPECT_EQ(ink_of(rounded), (Rect{1, 1, 11, 11}));
    EXPECT_EQ(art_of(rounded)[5], ".##########.");
    EXPECT_EQ(art_of(rounded)[1][1], '.');
    // The pixel is neither empty nor full, so the corner is smoothed.
    EXPECT_EQ(std::string(".#").find(art_of(rounded)[1][3]), std::string::npos);
    EXPECT_EQ(rounded.at({3, 1}), rounded.at({8, 10}));

    Bitmap stroked({12, 12});
    Polyline(DeviceContext(stroked), std::array{Point{2, 3}, Point{9, 3}, Point{9, 9}}, 2, white);
    // Two pixels wide, the stroke reaches one pixel beyond its points on either side.
    EXPECT_EQ(ink_of(stroked), (Rect{1, 2, 10, 10}));
    EXPECT_EQ(art_of(stroked)[6], "........##..");
}

} // namespace
