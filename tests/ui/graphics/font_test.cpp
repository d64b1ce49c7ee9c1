/*
 * Checks how a font description is read by drawing the same text with the skin's font and with the
 * system font expected for it, and comparing the pixels. `make` builds the font from a description
 * and a scale. Further tests cover the sharing of equal fonts and the names of alignments.
 */
#include "support/pixel_art.h"
#include "support/scratch_device.h"
#include "ui/graphics/font.h"

#include <gtest/gtest.h>

namespace {

using namespace skinner;
using namespace test;

class SkinFont : public testing::Test {
protected:
    static Font make(std::u16string_view description, int scale = 1)
    {
        Font font(scale);
        font.set(description);
        return font;
    }

    ScratchDevice device_;
};

TEST_F(SkinFont, ADescriptionChoosesTheSystemFont)
{
    // The heights fit points at 96 dpi, scaled before the fraction is cut: 14 * 96 / 72 = 18.67
    // gives 18, and twice that, 37.33, gives 37 and not 36. Extra spaces and a plus sign are
    // accepted. A face name ends after 31 characters, so "cut" is lost. An incomplete description
    // counts for nothing, not even its height, and a huge height is limited.
    const struct {
        std::u16string description;
        int scale;
        platform::LogicalFont expected;
    } cases[] = {
        {u"14 1 0 0 Tahoma", 1, {.height = 18, .bold = true}},
        {u"14 0 1 0 Tahoma", 2, {.height = 37, .italic = true}},
        {u" +9 0 0 1  DejaVu Sans Mono", 1, {.underline = true, .face = u"DejaVu Sans Mono"}},
        {u"9 0 0 0 DejaVu Serif" + std::u16string(19, ' ') + u"cut", 1, {.face = u"DejaVu Serif"}},
        {u"14 1 0", 1, {}},
        {u"2147483647 0 0 0 Tahoma", 4, {.height = platform::Font::greatest_height}},
    };
    for (const auto& [description, scale, expected] : cases) {
        platform::Bitmap ours({90, 50});
        Canvas canvas(platform::DeviceContext(ours), ours.bounds());
        const Font font = make(description, scale);
        font.draw_text_ellipsis(canvas, platform::white, u"A&B and so on", ours.bounds(),
                                HAlignment::Right, VAlignment::Top);

        platform::Bitmap theirs(ours.size());
        const platform::Font system(expected);
        DrawText(platform::DeviceContext(theirs), system, platform::white,
                 with_ellipsis(system, u"A&B and so on", 90), theirs.bounds(), HAlignment::Right,
                 VAlignment::Top);

        EXPECT_TRUE(ours == theirs) << testing::PrintToString(description);
        // Even an empty text is one line high.
        EXPECT_EQ(font.text_extent(u""), (Size{0, system.line_height()}));
    }
}

TEST_F(SkinFont, EqualDescriptionsAtEqualScaleAreShared)
{
    Font font = make(u"9 0 0 0 Tahoma");
    EXPECT_EQ(font.rep(), make(u"9 0 0 0 Tahoma").rep());
    EXPECT_NE(font.rep(), make(u"9 0 0 0 Tahoma", 2).rep());
    // Sharing goes by the text as written: one more space makes another font, though it means the
    // same.
    EXPECT_NE(font.rep(), make(u"9  0 0 0 Tahoma").rep());

    font.reset();
    EXPECT_EQ(font.text_extent(u"text"), Size{});
}

TEST(Alignment, OnlyExactNamesCount)
{
    auto horizontal = HAlignment::Center;
    auto vertical = VAlignment::Center;
    EXPECT_TRUE(parse_halignment(u"RIGHT", horizontal));
    EXPECT_TRUE(parse_valignment(u"TOP", vertical));
    // A refused name must leave the variable alone, so the values read before are still there at
    // the end.
    EXPECT_FALSE(parse_halignment(u"Left", horizontal));
    EXPECT_FALSE(parse_valignment(u"CENTER", vertical));
    EXPECT_EQ(horizontal, HAlignment::Right);
    EXPECT_EQ(vertical, VAlignment::Top);
}

} // namespace
