/*
 * Checks how skinned text and pictures are laid out, from lists of lines, minimum sizes and drawn
 * pixels. The tests load small skins through skin_with, and a later load also changes a control
 * that already exists, so one object can be compared under several skins. For positions, ink
 * reduces the drawn frame to a rectangle, while extent measures text so that expected values
 * follow the font instead of being fixed.
 */
#include "support/handheld.h"
#include "support/recording_form.h"
#include "ui/controls/buttons/control_button.h"
#include "ui/controls/control_frame.h"

#include <gmock/gmock.h>

namespace skinner {
namespace {

using namespace test;

class FrameTest : public testing::Test {
protected:
    /// Gives the control "a" these attributes, on top of black text at 0, 0.
    void skin_with(const std::string& attributes)
    {
        // Size stands in the style and not on the control, so a test can pass its own Size without
        // the element naming that attribute twice.
        handheld.load_skin(R"(
            <picture name="wide" size="100, 50"/>
            <style name="Label" Size="100, 100" Normal.font="9 0 0 0 Tahoma"/>
            <form name="Main" Size="200, 200" StartPosition="4" Background="white">
              <control name="a" like="Label" )" +
                           attributes + "/></form>");
    }

    /// The smallest rectangle around all that isn't background.
    Rect ink()
    {
        const platform::Bitmap frame = handheld.frame({0, 0, 200, 200});
        // Starts empty and must not pull the origin in: the picture expected at {100, 0, 150, 25}
        // relies on that. Right and bottom edges are exclusive.
        Rect box;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x) {
                if (Color::rgb(frame.at({x, y})) != platform::white)
                    box = box.united(Rect::at({x, y}, {1, 1}));
            }
        }
        return box;
    }

    // The font must stay the same as Normal.font in skin_with, or the sizes computed here no
    // longer match what is drawn.
    Size extent(std::u16string_view text)
    {
        Font font;
        font.set(u"9 0 0 0 Tahoma");
        return font.text_extent(text);
    }

    Handheld handheld;
    RecordingForm form{handheld.load_skin("<form name='Main' Size='200, 200'/>")};
};

TEST_F(FrameTest, WrapsAtBlanksAndBreaksWithoutLosingAWord)
{
    // Without a BorderMax, BorderMin counts on both sides, so 10 = 5 + 5 and the room left is
    // exactly as wide as "aa aa".
    skin_with("Wrap='1' BorderMin='5, 0' Size='10 + " + std::to_string(extent(u"aa aa").width) +
              ", 99'");
    ControlFrame frame(form, u"a");
    // Both a written backslash-n and a real line feed break a line, and a break at the end leaves
    // an empty last line. A word wider than the room keeps a line to itself, uncut.
    const std::pair<std::u16string, std::vector<std::u16string>> cases[] = {
        {u"", {u""}},
        {u"aa aa aa aa aa", {u"aa aa", u"aa aa", u"aa"}},
        {u"aa aaa", {u"aa", u"aaa"}},
        {u"overlong a overlong", {u"overlong", u"a", u"overlong"}},
        {u"a\\n\\nb\nc\n", {u"a", u"", u"b", u"c", u""}},
        {u"aa aa last\\nb", {u"aa aa", u"last", u"b"}},
    };
    for (const auto& [text, lines] : cases) {
        frame.set_text(text);
        EXPECT_EQ(frame.lines(), lines);
    }

    skin_with("");
    EXPECT_EQ(frame.lines().size(), 1U);
}

TEST_F(FrameTest, AutoSizeAsksForRoomForTheText)
{
    skin_with(
        R"(Size="1, 1" Wrap="1" AutoSize="1" BorderMin="1, 2" BorderMax="3, 4" Text="a\nwide")");
    const ControlFrame frame(form, u"a");
    const Size line = extent(u"wide");
    // The wider second line sets the width, plus 1 + 3; two lines set the height, plus 2 + 4.
    EXPECT_EQ(frame.min_size(), (Size{line.width + 4, 2 * line.height + 6}));
    skin_with(R"(Size="1, 9" BorderMin="1, 2")");
    // Without AutoSize the margins are still a lower limit: 1 + 1 exceeds the width of 1, while 2
    // + 2 stays below 9.
    EXPECT_EQ(frame.min_size(), (Size{2, 9}));
}

TEST_F(FrameTest, AlignsItsLinesInsideTheMargins)
{
    const std::string lines = R"(Wrap="1" Text="H\nH" BorderMin="10, 6" BorderMax="4, 2" )";
    const Size block{extent(u"H").width, 2 * extent(u"H").height};
    skin_with(R"(Wrap="1" Text="H\nH" HAlignment="LEFT" VAlignment="TOP")");
    const ControlFrame frame(form, u"a");
    const Rect at_origin = ink();
    // Rules out a blank or one-line drawing, with which the comparisons below would prove little.
    EXPECT_GT(at_origin.height(), block.height / 2);

    skin_with(lines + "HAlignment='LEFT' VAlignment='TOP'");
    EXPECT_EQ(ink(), at_origin.moved({10, 6}));
    skin_with(lines + "HAlignment='RIGHT' VAlignment='BOTTOM'");
    EXPECT_EQ(ink(), at_origin.moved({96 - block.width, 98 - block.height}));
    skin_with(lines + "HAlignment='LEFT'");
    // Without VAlignment the block is centred over the full height of 100 and then moved down by
    // the upper margin of 6; the lower margin doesn't enter into it.
    EXPECT_EQ(ink(), at_origin.moved({10, 6 + (100 - block.height) / 2}));
}

TEST_F(FrameTest, ALineThatDoesNotFitGivesWayToAnEllipsis)
{
    const int line = extent(u"H").height;
    // One pixel too low for three lines, so the third is left out unless Ellipsis puts something
    // in its place.
    const std::string lines = R"(Wrap="1" Text="H\nH\nH" VAlignment="TOP" Size="99, )" +
                              std::to_string(3 * line - 1) + "\"";
    skin_with(lines);
    const ControlFrame frame(form, u"a");
    EXPECT_LE(ink().bottom, 2 * line);
    skin_with(lines + " Ellipsis='1'");
    EXPECT_GT(ink().bottom, 2 * line);
}

TEST_F(FrameTest, AButtonAlignsItsTextInsideItsMarginsToo)
{
    skin_with("Text='H' HAlignment='RIGHT' VAlignment='BOTTOM'");
    const ControlButton button(form, u"a");
    const Rect in_the_corner = ink();
    EXPECT_GT(in_the_corner.left, 80);
    skin_with("Text='H' HAlignment='RIGHT' VAlignment='BOTTOM' BorderMin='4, 2'");
    EXPECT_EQ(ink(), in_the_corner.moved({-4, -2}));
}

TEST_F(FrameTest, APictureShrinksToFitButNeverGrows)
{
    handheld.add_image("wide", platform::Bitmap({100, 50}));
    // At 40 by 40 the picture shrinks to 40 by 20 and is centred, from y = 10 to 30. At 150 by 25
    // it halves to 50 by 25, so right-aligned it starts at x = 100. In 150 by 80 it keeps its 100
    // by 50.
    const std::pair<std::string, Rect> cases[] = {
        {"Size='40, 40'", {0, 10, 40, 30}},
        {"Size='150, 25' PictureHAlignment='RIGHT'", {100, 0, 150, 25}},
        {"Size='150, 80' PictureHAlignment='LEFT' PictureVAlignment='BOTTOM'", {0, 30, 100, 80}},
    };
    for (const auto& [attributes, area] : cases) {
        skin_with("class='Auto.Picture' Picture='wide' " + attributes);
        EXPECT_EQ(ink(), area) << attributes;
    }
}

} // namespace
} // namespace skinner
