/*
 * Checks how SkinImage reads a binary skin and how it treats a damaged one. All but the last test
 * start from an image laid out by hand. Where a limit or damage is the subject, they overwrite or
 * lengthen its bytes first and then give them to a new SkinImage. An unsound header leaves no
 * header at all, while damage further in makes just the affected part read as missing. The last
 * two tests go one layer up: they write a skin to a file on the handheld and ask Properties, which
 * also covers scaling and the cost of a lookup.
 */
#include "base/text/convert.h"
#include "skin_compiler/image_writer.h"
#include "skin_compiler/skin_compiler.h"
#include "support/handheld.h"
#include "support/heap_use.h"
#include "ui/skin/skin_image.h"

#include <gmock/gmock.h>

namespace skinner {
namespace {

using testing::ElementsAre;
/// An image in which every field is put at its offset by hand, so that the reader and the compiler
/// can't agree on a mistake.
struct HandMadeImage {
    static constexpr int main_form = 1001; // Nothing has to be aligned.
    static constexpr int other_form = 1100;
    static constexpr int button = 1200;
    static constexpr int kind = 1300;

    // The zeros matter: they end the strings that text() writes and mean "no child" in the tree
    // nodes.
    std::vector<std::byte> bytes = std::vector<std::byte>(1600);

    HandMadeImage()
    {
        put<1>(0, {0x21, 0x04, 0x3A, 0x04, 0x38, 0x04, 0x3D, 0x04});
        text(8, u"Tag");
        // The roots of the form and kind trees, the number of pictures, the number of fonts, and
        // the offset of the list with their strings, pictures first.
        put<4>(72, {main_form, kind, 2, 2, 540});
        // Each of the 32 design sizes takes 12 bytes, so number 1 is at 104 and number 31 at 92 +
        // 31 * 12 = 464.
        put<4>(92, {240, 320, -1, 176, 220, -1});
        put<4>(464, {70000, 9});
        text(476, u"PS");
        // Each call returns where the next string starts, so the four lie at 540, 548, 556 and 576
        // without a gap.
        text(text(text(text(540, u"one"), u"two"), u"9 0 0 0 A"), u"8 1 0 0 B");

        text(700, u"Main");
        text(720, u"Other");
        text(740, u"Zebra");
        text(760, u"apple");
        text(780, u"\u0416");
        text(790, u"Z");
        text(800, u"Auto.Button");

        // A node starts with its left child, its right child and the offset of its name. "Other"
        // sorts after "Main" and so has to be the right child.
        put<4>(main_form, {0, other_form, 700});
        // A form goes on behind the 60 bytes of its node: the root of its controls, the number of
        // automatic controls, then two 16-bit offsets for each of these, id and class name.
        put<4>(main_form + 60, {button, 1});
        put<2>(main_form + 68, {760, 800});
        put<4>(other_form, {0, 0, 720});
        put<4>(kind, {0, 0, 740});

        put<4>(button, {0, 0, 760});
        // Start and end of six arrays: integers, points, strings, pictures, colours and fonts.
        // Each length is a whole number of entries; the integers take 1432 - 1400 = 32 bytes, four
        // entries of 8.
        put<4>(button + 12,
               {1400, 1432, 1440, 1446, 1450, 1454, 1460, 1480, 1490, 1496, 1500, 1508});
        // Entries are sorted by the code units of their names: "Z", "Zebra", "apple", U+0416. An
        // order that ignores case would put "apple" first.
        put<4>(1400, {790, 1, 740, -70000, 760, 3, 780, 4});
        put<2>(1440, {740, -5, 300});
        put<2>(1450, {740, 720});
        // A name and eight coordinates of 16 bits, followed at 1478 by one byte each for the
        // number and the stretch flag, 20 bytes in all. 40000 would turn negative if it were read
        // as signed.
        put<2>(1460, {740, 1, 2, 3, 4, 5, 6, 40000, 8});
        put<1>(1478, {1, 1});
        put<2>(1490, {740});
        put<1>(1492, {10, 20, 30, 40});
        put<4>(1500, {740, 1});
    }

    template <int width>
    void put(size_t offset, std::initializer_list<std::int64_t> numbers)
    {
        // The lowest byte goes first, and a negative number leaves its two's complement: put<2> of
        // -5 writes FB FF. A write beyond the end throws, so a test has to resize the image first.
        for (const std::int64_t number : numbers) {
            for (int i = 0; i < width; ++i)
                bytes.at(offset++) = static_cast<std::byte>(number >> (8 * i));
        }
    }

    /// Returns the offset behind the closing 0.
    size_t text(size_t offset, std::u16string_view units)
    {
        // The closing 0 isn't written but has to be there already. Some tests use this to leave a
        // string without an end.
        for (size_t i = 0; i < units.size(); ++i)
            put<2>(offset + 2 * i, {units[i]});
        return offset + 2 * units.size() + 2;
    }
};

struct SkinImageTest : testing::Test, HandMadeImage {};

TEST_F(SkinImageTest, ReadsTheHeaderAndTheTrees)
{
    const SkinImage image(bytes);
    const SkinHeader* header = image.header();
    ASSERT_TRUE(header);
    EXPECT_EQ(header->tag, u"Tag");
    EXPECT_EQ(header->devices, u"PS");
    EXPECT_EQ(header->design_sizes[1], (Size{176, 220}));
    EXPECT_EQ(header->design_sizes[31], (Size{70000, 9}));
    EXPECT_THAT(header->picture_names, ElementsAre(u"one", u"two"));
    EXPECT_THAT(header->font_descriptions, ElementsAre(u"9 0 0 0 A", u"8 1 0 0 B"));

    EXPECT_THAT(image.list_nodes(header->forms),
                ElementsAre(ElementNode{main_form}, ElementNode{other_form}));
    EXPECT_EQ(image.find_node(header->forms, u"Other"), ElementNode{other_form});
    // The beginning of a name is no match.
    EXPECT_EQ(image.find_node(header->forms, u"Mai"), ElementNode::None);
    EXPECT_EQ(image.name_of(header->kinds), u"Zebra");
    EXPECT_EQ(image.controls_of(ElementNode{main_form}), ElementNode{button});
    EXPECT_EQ(image.auto_control_count(ElementNode{main_form}), 1);
    EXPECT_EQ(image.auto_control(ElementNode{main_form}, 0).id, u"apple");
    EXPECT_EQ(image.auto_control(ElementNode{main_form}, 0).class_name, u"Auto.Button");
}

TEST_F(SkinImageTest, ReadsEachTypeOfProperty)
{
    const SkinImage image(bytes);
    const ElementNode node{button};
    EXPECT_EQ(image.find_int(node, u"Z"), 1);
    EXPECT_EQ(image.find_int(node, u"Zebra"), -70000);
    EXPECT_EQ(image.find_int(node, u"apple"), 3);
    EXPECT_EQ(image.find_int(node, u"\u0416"), 4);
    // Capitals and small letters differ, so "zebra" doesn't find "Zebra".
    EXPECT_EQ(image.find_int(node, u"zebra"), std::nullopt);
    EXPECT_EQ(image.find_point(node, u"Zebra"), (Point{-5, 300}));
    EXPECT_EQ(image.find_string(node, u"Zebra"), u"Other");
    // The entry's fourth byte, 40, has no part in the colour.
    EXPECT_EQ(image.find_color(node, u"Zebra"), (Color{10, 20, 30}));
    EXPECT_EQ(image.find_font(node, u"Zebra"), 1U);

    const auto picture = image.find_picture(node, u"Zebra").value();
    EXPECT_THAT((std::array{picture.outer_start, picture.inner_start, picture.inner_end,
                            picture.outer_end}),
                ElementsAre(Point{1, 2}, Point{3, 4}, Point{5, 6}, Point{40000, 8}));
    EXPECT_EQ(picture.number, 1U);
    EXPECT_TRUE(picture.stretch);
}

TEST(SkinImage, AcceptsOnlyASoundHeader)
{
    const auto accepts = [](const std::function<void(HandMadeImage&)>& change) {
        HandMadeImage image;
        // With no pictures and no fonts, the list at 540 needs no bytes, so the 540 bytes of the
        // header can be a whole image.
        image.put<4>(80, {0, 0});
        change(image);
        return SkinImage(image.bytes).header() != nullptr;
    };
    EXPECT_TRUE(accepts([](auto& image) { image.bytes.resize(540); }));
    EXPECT_FALSE(accepts([](auto& image) { image.bytes.resize(539); }));
    // The tag has 32 units, from 8 to 72: 31 letters and the closing 0 just fit.
    EXPECT_TRUE(accepts([](auto& image) { image.text(8, std::u16string(31, 'x')); }));
    EXPECT_FALSE(accepts([](auto& image) { image.text(8, std::u16string(32, 'x')); }));
    // This is the last unit of the device names. It has to be 0 even though "PS" ends long before
    // it.
    EXPECT_FALSE(accepts([](auto& image) { image.text(538, u"x"); }));
    EXPECT_FALSE(accepts([](auto& image) { image.text(6, u"x"); }));
    EXPECT_FALSE(accepts([](HandMadeImage& image) { image.put<4>(84, {0xFFFFFFFF}); }));
    // One picture whose string starts at the last byte, where not even a closing 0 of two bytes
    // fits.
    EXPECT_FALSE(accepts([](HandMadeImage& image) { image.put<4>(80, {1, 0, 1599}); }));
}

TEST(SkinImage, BelievesNoCountThatTheFormatOrTheBytesLeftCannotHold)
{
    // Behind the hand-made part, the image holds empty strings of two bytes each.
    constexpr std::int64_t zeros = 1600;
    constexpr std::int64_t image_size = 1 << 20;
    // The 100 bytes left hold 50 empty strings, which pictures and fonts have to share.
    constexpr std::int64_t near_end = image_size - 100;
    const struct {
        std::int64_t pictures;
        std::int64_t fonts;
        std::int64_t list;
        bool sound;
    } cases[] = {
        {256, 256, zeros, true},       // as many as a skin may have
        {257, 0, zeros, false},        // a picture's number has 8 bits
        {0, 257, zeros, false},        // more fonts than a skin may have
        {0xFFFFFFFF, 0, zeros, false}, // more than the bytes left, too
        {0, 0xFFFFFFFF, zeros, false}, // the same
        {10, 40, near_end, true},      // all the bytes left
        {10, 41, near_end, false},     // one more than the bytes left
    };
    for (const auto& [pictures, fonts, list, sound] : cases) {
        SCOPED_TRACE(testing::Message() << pictures << " pictures and " << fonts << " fonts");
        HandMadeImage image;
        image.bytes.resize(image_size);
        image.put<4>(80, {pictures, fonts, list});

        // Reset after the image is built and resized, so that its own megabyte doesn't count.
        test::reset_heap_use();
        const SkinImage skin(std::move(image.bytes));
        EXPECT_EQ(skin.header() != nullptr, sound);
        const std::int64_t taken = test::heap_use().bytes;
        EXPECT_TRUE(sound || taken == 0) << taken << " bytes before refusing";
    }
}

TEST_F(SkinImageTest, AListOfAutomaticControlsLongerThanItsOffsetsReachIsMissing)
{
    constexpr std::int64_t reach = 0x10000;
    // Room for both lists at 4 bytes an entry, so that the second one can't fail for lack of
    // bytes.
    bytes.resize(main_form + 68 + 4 * (reach + 1));
    for (const std::int64_t count : {reach, reach + 1}) {
        put<4>(main_form + 64, {count});
        // One entry too many loses the whole list; it isn't cut down to what can be reached.
        EXPECT_EQ(SkinImage(bytes).auto_control_count(ElementNode{main_form}),
                  count == reach ? reach : 0);
    }
}

TEST_F(SkinImageTest, AStringThatAnEntryNamesEndsWhereSuchOffsetsReach)
{
    // Leaves 16 bytes below 0x10000: seven units and the closing 0 fit, while with eight the 0
    // would lie at 0x10000 itself. The image goes on for 100 bytes, so its end isn't what decides.
    constexpr std::int64_t last_units = 0x10000 - 16;
    bytes.resize(0x10000 + 100);
    put<2>(1452, {last_units});
    put<2>(main_form + 68, {last_units});

    text(last_units, u"1234567");
    EXPECT_EQ(SkinImage(bytes).find_string(ElementNode{button}, u"Zebra"), u"1234567");
    EXPECT_EQ(SkinImage(bytes).auto_control(ElementNode{main_form}, 0).id, u"1234567");
    text(last_units, u"12345678");
    EXPECT_FALSE(SkinImage(bytes).find_string(ElementNode{button}, u"Zebra"));
    // A missing id reads as an empty string, whereas find_string returns no value.
    EXPECT_EQ(SkinImage(bytes).auto_control(ElementNode{main_form}, 0).id, u"");
}

TEST_F(SkinImageTest, WhatLiesOutsideOrInALoopIsMissing)
{
    // "Main" leads to "Other", and both children of "Other" lead back to "Main".
    put<4>(other_form, {main_form, main_form});
    // A node at 1590 would end at 1650, outside the 1600 bytes. The count times 4 bytes is
    // 0x100000004, which 32 bits would cut down to a harmless-looking 4.
    put<4>(main_form + 60, {1590, 0x40000001});
    // The integers now end 8 bytes behind the image. The entry for "apple" still lies inside, but
    // the array as a whole is refused.
    put<4>(button + 16, {1608});
    // The points end before they start.
    put<4>(button + 20, {1446, 1440});
    put<2>(1452, {1598});
    // Fills the last two bytes, so that the string runs into the end of the image without a
    // closing 0.
    text(1598, u"x");

    const SkinImage image(bytes);
    EXPECT_EQ(image.find_node(ElementNode{main_form}, u"Zebra"), ElementNode::None);
    EXPECT_THAT(image.list_nodes(ElementNode{main_form}), ElementsAre());
    EXPECT_EQ(image.controls_of(ElementNode{main_form}), ElementNode::None);
    EXPECT_EQ(image.auto_control_count(ElementNode{main_form}), 0);
    EXPECT_FALSE(image.find_int(ElementNode{button}, u"apple"));
    EXPECT_FALSE(image.find_point(ElementNode{button}, u"Zebra"));
    EXPECT_FALSE(image.find_string(ElementNode{button}, u"Zebra"));
}

TEST_F(SkinImageTest, WalksATreeThatIsOneLongChain)
{
    constexpr std::int64_t count = 300'000;
    constexpr std::int64_t first = 2000;
    bytes.resize(first + count * 60);
    // Each node has just a left child, and "Main" sorts before "Zebra", so the search has to pass
    // all 300,000. A walk that calls itself for each child would go as deep.
    for (std::int64_t i = 0; i < count; ++i)
        put<4>(first + i * 60, {i + 1 < count ? first + (i + 1) * 60 : main_form, 0, 740});

    const SkinImage image(bytes);
    EXPECT_EQ(image.find_node(ElementNode{first}, u"Main"), ElementNode{main_form});
    // The two more are "Main", which ends the chain, and its child "Other".
    EXPECT_EQ(std::ssize(image.list_nodes(ElementNode{first})), count + 2);
}

TEST_F(SkinImageTest, APictureOrFontBeyondTheListsIsMissing)
{
    test::Handheld handheld;
    // No pictures and one font, whose number is 0. The control's entries name picture 1 and font
    // 1, each just beyond its list.
    put<4>(80, {0, 1});
    test::write_file(handheld.device().path("a.skin"),
                     {reinterpret_cast<const char*>(bytes.data()), bytes.size()});

    const Properties skin(u"\\a.skin", {480, 640});
    // Shows that the skin did load, so that the empty results below come from the numbers. The
    // screen is twice the design size of 240 x 320, which turns -5, 300 into -10, 600.
    EXPECT_EQ(skin.get_scaled_point(u"Main", u"apple", u"Zebra", {}), (Point{-10, 600}));
    EXPECT_FALSE(skin.get_picture(u"Main", u"apple", u"Zebra", {}).bitmap());
    EXPECT_FALSE(skin.get_font(u"Main", u"apple", u"Zebra", {}).rep());
}

TEST(SkinImage, AFormIsChosenAmongThousandsWithoutAWalkThroughThemAll)
{
    test::Handheld handheld;
    const auto path = handheld.device().path("a.skin");
    std::string forms = "<form name='Main'/><form name='Other'/>";
    // Together with "Main" and "Other" this makes 4096 forms, the most that is accepted.
    for (int i = 2; i < 4096; ++i)
        forms += "<form name='F" + std::to_string(i) + "' Size='1, 1'/>";
    test::write_file(path, skin_compiler::compile("<skin>" + forms + "</skin>").image);
    const Properties skin(u"\\a.skin", {240, 320});
    ASSERT_TRUE(skin.is_valid());

    constexpr int choices = 100;
    test::reset_heap_use();
    for (int i = 0; i < choices; ++i) {
        // The two forms take turns, so remembering just the last one chosen wouldn't help. No form
        // has an "X", hence the default i comes back.
        EXPECT_EQ(skin.get_form_int(u"Main", u"X", i), i);
        EXPECT_EQ(skin.get_form_int(u"Other", u"X", i), i);
    }
    // Less than one string object for each lookup, so a lookup can't list the names of the forms.
    EXPECT_LT(test::heap_use().bytes, 2 * choices * std::int64_t{sizeof(std::u16string)});

    // One more than a skin may have, which the compiler won't write.
    skin_compiler::Skin more;
    for (int i = 0; i <= 4096; ++i)
        more.forms[u"F" + liba::chars_of(i)];
    test::write_file(path, skin_compiler::write_image(more).value());
    EXPECT_FALSE(Properties(u"\\a.skin", {240, 320}).is_valid());
}

} // namespace
} // namespace skinner
