/*
 * Checks panels that fill themselves from form templates: how focus, taps, disabling and
 * visibility pass through nested ones, how skins that would nest without end or multiply too far
 * are stopped, and when scroll bars appear. The first tests share one skin and run on two models,
 * reading the state of buttons from pixel colours and their clicks from the events the form
 * records. Controls with an Auto class are made from the skin alone, while the panels without one
 * get an object in the fixture or the test.
 */
#include "platform/windows/message_loop.h"
#include "support/handheld.h"
#include "support/recording_form.h"
#include "ui/controls/panels/control_panel_auto_scroll.h"
#include "ui/menus/menu_manager.h"

#include <gmock/gmock.h>

namespace skinner {
namespace {

using namespace test;
using platform::VirtualKey;
using testing::ElementsAre;

// From left to right: first, [ [ inner1, inner2 ], outer ], last.
constexpr std::string_view skin = R"(
    <style name="Key" class="Auto.Button" Action="BUTTON_NO_MENU" Size="20, 20"
           Normal.picture="red" Pressed.picture="blue" Disabled.picture="black" Focus="green"/>
    <form name="Inner" Size="60, 30" Background="yellow">
      <control name="inner1" like="Key"/>
      <control name="inner2" like="Key" Position="30, 0"/>
    </form>
    <form name="Outer" Size="80, 40">
      <control name="nested" class="Auto.Panel" FormTemplate="Inner" Size="60, 30" Background="blue"/>
      <control name="outer" like="Key" Position="60, 0" AnchorX="MAX_SIDE"/>
    </form>
    <form name="Answers"><control name="yes" like="Key" Action="BUTTON_YES"/></form>
    <form name="Main" Size="200, 100" StartPosition="4" Background="white">
      <control name="first" like="Key" TabOrder="1"/>
      <control name="panel" FormTemplate="Outer" Position="30, 0" Size="110, 40" TabOrder="2"/>
      <control name="last" like="Key" Position="150, 0" TabOrder="3"/>
      <control name="under" like="Key" Position="30, 20" ZOrder="-1" WantFocus="0"/>
      <control name="hidden" FormTemplate="Answers" Visible="0" WantFocus="0"/>
      <control name="disabled" FormTemplate="Inner" Position="0, 50" Size="60, 30" Enabled="0"/>
    </form>)";

// Makes just the panel named "panel"; "hidden" and "disabled" stay unmade until the test that
// needs them, so they don't affect the others.
class PanelTest : public testing::TestWithParam<std::string> {
protected:
    /// The left edges of the buttons that show the focus.
    std::vector<int> focused()
    {
        // The buttons' places on the form. The outer one sits at 60 in a template 80 wide, but the
        // panel is 110 wide and the button keeps to the right side, so it lands at 30 + 60 + 30 =
        // 120.
        std::vector<int> edges{0, 30, 60, 120, 150};
        // The focus colour is looked up in the corner pixel; the other tests look 5 pixels further
        // in, where the button's own picture shows.
        std::erase_if(edges, [&](int x) { return handheld.color_at({x, 0}) != green; });
        return edges;
    }

    Handheld handheld{GetParam()};
    RecordingForm form{handheld.load_skin(skin)};
    ControlPanel panel{form, u"panel"};
};

INSTANTIATE_TEST_SUITE_P(Editions, PanelTest, testing::Values("pocketpc", "smartphone"));

TEST_P(PanelTest, KeysMoveTheFocusThroughNestedPanels)
{
    // Five presses of Down lead through both panel levels and back to the first button. "under"
    // takes no focus, and the unmade panels don't interrupt the round.
    for (const int edge : {0, 30, 60, 120, 150}) {
        EXPECT_THAT(focused(), ElementsAre(edge));
        handheld.press(VirtualKey::Return);
        handheld.press(VirtualKey::Down);
    }
    EXPECT_THAT(form.take_events(), ElementsAre("click first", "click inner1", "click inner2",
                                                "click outer", "click last"));
    EXPECT_THAT(focused(), ElementsAre(0));
}

TEST_P(PanelTest, TheFocusFollowsATapOrARequestThroughThePanels)
{
    handheld.tap({65, 5});
    EXPECT_THAT(form.take_events(), ElementsAre("click inner2"));
    EXPECT_THAT(focused(), ElementsAre(60));
    // From inner2 the first Up goes to inner1, and the second leaves both panels at once for the
    // first button.
    handheld.press(VirtualKey::Up);
    handheld.press(VirtualKey::Up);
    EXPECT_THAT(focused(), ElementsAre(0));

    // Goes down two levels, since each container knows its own controls. A request made that deep
    // must still take the focus away from a button of the form.
    Container& inner = *panel.container().find_control(u"nested")->get_panel_container();
    inner.find_control(u"inner1")->take_focus();
    EXPECT_THAT(focused(), ElementsAre(30));
}

TEST_P(PanelTest, OnlyABackgroundShieldsWhatLiesBeneath)
{
    // The nested panel has a background and ends at y = 30, so it covers the upper half of "under"
    // and swallows the tap. From there to y = 40 the outer panel has none, and the tap falls
    // through. The template's yellow wins over the blue set on the control.
    EXPECT_EQ(handheld.color_at({35, 25}), yellow);
    handheld.tap({35, 25});
    EXPECT_THAT(form.take_events(), ElementsAre());
    handheld.tap({35, 35});
    EXPECT_THAT(form.take_events(), ElementsAre("click under"));
}

TEST_P(PanelTest, DisablingItReleasesAHeldButtonWithoutAClick)
{
    handheld.stylus_down({65, 5});
    // Disabling drops the press. When the release comes, the panel is enabled again, yet the
    // button is back to red and no click follows.
    panel.set_enabled(false);
    EXPECT_EQ(handheld.color_at({65, 5}), platform::black);
    panel.set_enabled(true);
    handheld.stylus_up({65, 5});
    EXPECT_EQ(handheld.color_at({65, 5}), red);
    EXPECT_THAT(form.take_events(), ElementsAre());
}

TEST_P(PanelTest, ItsChildrenStartOutHiddenOrDisabledWithIt)
{
    // Nothing in the Inner template disables its buttons, so the black one shows that they take
    // the state over from their panel.
    const ControlPanel disabled(form, u"disabled");
    EXPECT_EQ(handheld.color_at({5, 55}), platform::black);

    ControlPanel hidden(form, u"hidden");
    // A button in a hidden panel must not claim the soft key; showing the panel hands the key to
    // "yes".
    EXPECT_EQ(form.menu_manager().left_soft_key().id, u"#FakeId#");
    hidden.set_visible(true);
    EXPECT_EQ(form.menu_manager().left_soft_key().id, u"yes");
}

TEST(Panel, ATemplateThatContainsItselfIsReported)
{
    Handheld handheld;
    Properties& properties = handheld.load_skin(
        R"(<form name="Main"><control name="a" class="Auto.Panel" FormTemplate="Main"/></form>)");
    // The skin loads without complaint, and the loop is found when the form is built. Both
    // expressions run in the child process, so the switch_off doesn't touch this one. The dot in
    // the pattern stands for the character after the name.
    EXPECT_EXIT((platform::switch_off(), RecordingForm(properties)),
                testing::ExitedWithCode(EXIT_FAILURE), "Main. contains itself");
}

TEST(Panel, ALanguageThatMakesPanelsMultiplyIsReported)
{
    // As stored, each panel's template is a form of one button, so the skin weighs light; the
    // language names for them the next of nine forms that each hold two panels, which then make
    // 2 + 4 + ... + 512 controls.
    constexpr int levels = 9;
    std::string forms = R"(<form name="Level9"><control name="key" class="Auto.Button"/></form>)";
    std::string language;
    // Runs from the innermost form outwards. At level 8 it writes Light9, then Level8 with two
    // panels that name Light9, and the language line that turns Light9 into Level9; at level 0 the
    // outer form is called Main.
    for (int level = levels - 1; level >= 0; --level) {
        const std::string next = std::to_string(level + 1);
        forms += "<form name=\"Light" + next +
                 "\"><control name=\"key\" class=\"Auto.Button\"/></form><form name=\"" +
                 (level == 0 ? std::string("Main") : "Level" + std::to_string(level)) + "\">";
        for (const char* panel : {"a", "b"})
            forms += "<control name=\"" + std::string(panel) +
                     "\" class=\"Auto.Panel\" FormTemplate=\"Light" + next + "\"/>";
        forms += "</form>";
        language += "Light" + next + " Level" + next + "\r\n";
    }
    Handheld handheld;
    Properties& properties = handheld.load_skin(forms);
    write_file(handheld.device().path("Levels.lng"), language);
    // Has to come before the form is built and has to succeed: with the stored names Main would
    // hold two panels of one button each, and nothing would be reported.
    ASSERT_TRUE(properties.set_language(u"\\Levels.lng"));
    // The dots stand for the marks around the name and for its digit, so the test doesn't fix the
    // level at which the limit is reached.
    EXPECT_EXIT((platform::switch_off(), RecordingForm(properties)),
                testing::ExitedWithCode(EXIT_FAILURE),
                "form .Level.. makes more controls than a skin may");
}

TEST(PanelAutoScroll, ShowsTheBarsThatTheContentNeeds)
{
    Handheld handheld;
    RecordingForm form(handheld.load_skin(R"(
        <form name="Main" Size="240, 240" StartPosition="4">
          <control name="panel" Position="10, 10" Size="204, 206" BorderMin="2, 3" ScrollWidth="7"
                   ScrollBorderMin="1, 2" ScrollBorderMax="2, 1"/>
        </form>)"));
    ControlPanelAutoScroll panel(form, u"panel");
    Control content(panel.container(), {}, ControlMode::NotSkinned);

    // Margins of 2 and 3 on both sides leave 200 by 200. A bar takes 10 of that, its 7 plus
    // borders of 1 and 2. Content 195 wide and 300 high needs the vertical bar, which leaves a
    // width of 190 and so calls for the horizontal one too; 210 by 195 does the same the other way
    // round.
    const std::pair<Size, Size> room_for_content[] = {
        {{200, 200}, {200, 200}}, {{190, 300}, {190, 200}}, {{210, 190}, {200, 190}},
        {{195, 300}, {190, 190}}, {{210, 195}, {190, 190}},
    };
    for (const auto& [size, room] : room_for_content) {
        panel.layout_content(content, size);
        EXPECT_EQ(content.rect(), Rect::at({12, 13}, room));
        EXPECT_EQ(panel.v_scroll().is_visible(), room.width < 200);
        EXPECT_EQ(panel.h_scroll().is_visible(), room.height < 200);
    }
    // Uses the last layout, where both bars show. The vertical one starts at 12 + 190 + 1 = 203
    // and 13 + 2 = 15, and its length is 190 less the borders of 2 and 1.
    panel.place_scroll_bars();
    EXPECT_EQ(panel.v_scroll().rect(), Rect::at({203, 15}, {7, 187}));
    EXPECT_EQ(panel.h_scroll().rect(), Rect::at({13, 205}, {187, 7}));
}

} // namespace
} // namespace skinner
