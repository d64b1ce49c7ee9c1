#include "platform/drawing/font.h"
#include "support/pixel_art.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace platform;
using namespace test;

Bitmap drawn(std::u16string_view text, const LogicalFont& font = {})
{
    Bitmap bitmap({80, 30});
    Font(font).draw(DeviceContext(bitmap), {}, text, white);
    return bitmap;
}

TEST(PlatformFont, TextIsAntiAliasedAndFillsItsExtent)
{
    const Bitmap bitmap = drawn(u"Hgy H", {.height = 20});
    const Size extent = Font({.height = 20}).text_extent(u"Hgy H");

    const Rect ink = ink_of(bitmap);
    EXPECT_EQ(ink.intersected(Rect::at({}, extent)), ink);
    EXPECT_NEAR(ink.right, extent.width, 2);
    EXPECT_NEAR(ink.bottom, extent.height, 2);

    const std::set<Pixel> shades(bitmap.pixels().begin(), bitmap.pixels().end());
    EXPECT_GT(shades.size(), 10U);
    EXPECT_TRUE(shades.contains(white.pixel()));
}

TEST(PlatformFont, EveryStyleLooksDifferentAndTheDefaultFaceIsNarrow)
{
    const LogicalFont styles[] = {
        {}, {.bold = true}, {.italic = true}, {.underline = true}, {.face = u"DejaVu Serif"}};
    std::set<Art> looks;
    for (const LogicalFont& style : styles)
        looks.insert(art_of(drawn(u"Record", style)));
    EXPECT_EQ(looks.size(), std::size(styles));

    EXPECT_LT(Font().text_extent(u"Recording").width,
              Font({.face = u"DejaVu Sans"}).text_extent(u"Recording").width);
}

TEST(PlatformFont, AnotherFaceSuppliesAMissingCharacter)
{
    // The monospaced face has no Hebrew, and no face has the last code point.
    const LogicalFont mono{.face = u"DejaVu Sans Mono"};
    const Bitmap box = drawn(u"\U0010FFFF", mono);
    EXPECT_FALSE(ink_of(box).is_empty());
    EXPECT_FALSE(ink_of(drawn(u"\u05D0", mono)).is_empty());
    EXPECT_NE(drawn(u"\u05D0", mono), box);
}

TEST(PlatformFont, DrawTextAlignsWithinItsBoxAndClipsToIt)
{
    const Font font;
    const Rect box = Rect::at({5, 3}, font.text_extent(u"Hi")).inset(-5, -3).moved({7, 2});
    const auto ink = [&](std::u16string_view text, HAlignment horizontal, VAlignment vertical) {
        Bitmap bitmap({80, 30});
        DrawText(DeviceContext(bitmap), font, white, text, box, horizontal, vertical);
        return ink_of(bitmap);
    };

    const Rect at_origin = ink_of(drawn(u"Hi"));
    EXPECT_EQ(ink(u"Hi", HAlignment::Left, VAlignment::Bottom), at_origin.moved({7, 8}));
    EXPECT_EQ(ink(u"Hi", HAlignment::Center, VAlignment::Center), at_origin.moved({12, 5}));
    EXPECT_EQ(ink(u"Hi", HAlignment::Right, VAlignment::Top), at_origin.moved({17, 2}));

    const Rect clipped = ink(u"________________", HAlignment::Center, VAlignment::Center);
    EXPECT_EQ(clipped.left, box.left);
    EXPECT_EQ(clipped.right, box.right);
}

TEST(PlatformFont, EllipsisKeepsTheLongestBeginningThatIsNarrowerThanTheBox)
{
    const Font font;
    const auto width = [&](std::u16string_view text) { return font.text_extent(text).width; };

    EXPECT_EQ(with_ellipsis(font, u"abcdef", width(u"abcdef") + 1), u"abcdef");
    EXPECT_TRUE(with_ellipsis(font, u"abcdef", width(u"abcdef")).ends_with(u"…"));
    EXPECT_EQ(with_ellipsis(font, u"abcdef", width(u"abc…") + 1), u"abc…");
    EXPECT_EQ(with_ellipsis(font, u"abcdef", width(u"abc…")), u"ab…");
    EXPECT_EQ(with_ellipsis(font, u"abcdef", 0), u"…");
    EXPECT_EQ(with_ellipsis(font, u"", 0), u"");
    EXPECT_EQ(with_ellipsis(font, u"a\U0001F600bcdef", width(u"a\U0001F600…")), u"a…");
}

} // namespace
