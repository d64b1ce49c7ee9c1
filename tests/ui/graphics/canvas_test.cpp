/*
 * Checks nested clips on a single row of seven pixels, of which columns 1 to 5 are dirty.
 */
#include "support/pixel_art.h"
#include "ui/graphics/canvas.h"

#include <gtest/gtest.h>

namespace {

using namespace skinner;
using namespace test;

TEST(Canvas, ClipsNestAndNeverReachBeyondTheDirtyRectangle)
{
    platform::Bitmap screen({7, 1});
    Canvas canvas(platform::DeviceContext(screen), {1, 0, 6, 1});
    const auto fill = [&](std::uint8_t grey) {
        canvas.fill_rect({-9, -9, 9, 9}, {grey, grey, grey});
        return art_of(screen).front();
    };

    canvas.push_clip({3, 0, 9, 1});
    // Shares no column with the clip around it, so nothing may be painted.
    canvas.push_clip({0, 0, 2, 1});
    EXPECT_EQ(fill('a'), ".......");
    canvas.pop_clip();
    EXPECT_EQ(fill('b'), "...bbb.");
    canvas.pop_clip();
    // One pop too many; the dirty rectangle still holds.
    canvas.pop_clip();
    EXPECT_EQ(fill('c'), ".ccccc.");
}

} // namespace
