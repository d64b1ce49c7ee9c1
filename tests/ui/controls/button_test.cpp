/*
 * Checks the look and the clicks of buttons and check boxes that stay in the form. Each state has
 * a picture of its own colour, so a test reads the state from a single pixel, and the form notes
 * the clicks. The fixture runs on two models to show that both behave alike; the last test needs
 * special pictures and sets up its own form.
 */
#include "platform/windows/input.h"
#include "platform/windows/message_loop.h"
#include "support/handheld.h"
#include "support/recording_form.h"
#include "ui/controls/buttons/control_button.h"
#include "ui/controls/buttons/control_check_box.h"

#include <gmock/gmock.h>

namespace skinner {
namespace {

using namespace test;
using platform::VirtualKey;
using testing::ElementsAre;

// BUTTON_NO_MENU keeps the buttons in the form on a smartphone as well, where they would otherwise
// move to the soft keys. Only a has pictures for all states; the others show what happens when one
// is left out.
constexpr std::string_view skin = R"(
    <style name="Key" Size="40, 20" Action="BUTTON_NO_MENU" Normal.picture="red"/>
    <form name="Main" Size="200, 100" StartPosition="4" Background="white">
      <control name="a" like="Key" Pressed.picture="green" Highlighted.picture="blue"
               Disabled.picture="black"/>
      <control name="b" like="Key" Position="50, 0" Focus="yellow"/>
      <control name="box" like="Key" Position="100, 0" CheckedNormal.picture="green"
               Text="Off" CheckedText="On"/>
    </form>)";

class ButtonTest : public testing::TestWithParam<std::string> {
protected:
    // The button a is 40 by 20 at the origin, so the second point lies below it but still in the
    // form.
    static constexpr Point inside{5, 5};
    static constexpr Point outside{5, 50};

    Handheld handheld{GetParam()};
    RecordingForm form{handheld.load_skin(skin)};
    // Built before b, so a has the focus when a test starts.
    ControlButton a{form, u"a"};
    ControlButton b{form, u"b"};
};

INSTANTIATE_TEST_SUITE_P(Editions, ButtonTest, testing::Values("pocketpc", "smartphone"));

TEST_P(ButtonTest, ShowsItsStateAndClicksOnAReleaseInside)
{
    EXPECT_EQ(handheld.color_at(inside), red);
    handheld.stylus_down(inside);
    EXPECT_EQ(handheld.color_at(inside), green);
    // The pointer stays over the button after the release, so it turns blue for highlighted and
    // not back to red.
    handheld.stylus_up(inside);
    EXPECT_EQ(handheld.color_at(inside), blue);
    EXPECT_THAT(form.take_events(), ElementsAre("click a"));

    // Neither a release outside nor one after the button was disabled may click, though both began
    // with a press inside.
    handheld.drag(inside, outside);
    handheld.stylus_down(inside);
    a.set_enabled(false);
    handheld.stylus_up(inside);
    EXPECT_THAT(form.take_events(), ElementsAre());
    EXPECT_EQ(handheld.color_at(inside), platform::black);

    // There is no Disabled picture for b, so it keeps the normal one.
    b.set_enabled(false);
    EXPECT_EQ(handheld.color_at(b.rect().center()), red);
}

TEST_P(ButtonTest, TheActionKeyClicksUnlessTheFocusLeavesFirst)
{
    handheld.press(VirtualKey::Return);
    EXPECT_THAT(form.take_events(), ElementsAre("click a"));

    handheld.key_down(VirtualKey::Return);
    EXPECT_EQ(handheld.color_at(inside), green);
    // The focus moves to b while the key is still down. That ends the press of a without a click,
    // and the release that follows must not click b either.
    handheld.press(VirtualKey::Down);
    handheld.key_up(VirtualKey::Return);
    EXPECT_THAT(form.take_events(), ElementsAre());
    EXPECT_EQ(handheld.color_at(inside), red);
    EXPECT_EQ(handheld.color_at(b.rect().center()), yellow);
}

TEST_P(ButtonTest, ClicksOnceWhenTheLastHolderLetsGo)
{
    // Letting go of a button that nobody holds is no click.
    a.set_pressed(false);
    // From here on the program holds the button. The tap, the key and the command come and go
    // meanwhile, so none of them is the last to let go.
    a.set_pressed(true);
    handheld.tap(a);
    handheld.press(VirtualKey::Return);
    a.on_command(u"b");
    EXPECT_THAT(form.take_events(), ElementsAre());
    a.set_pressed(false);
    EXPECT_THAT(form.take_events(), ElementsAre("click a"));
}

TEST_P(ButtonTest, MayBeDestroyedByItsClick)
{
    auto box = std::make_unique<ControlCheckBox>(form, u"box");
    // The check box is gone before its own click has returned. What is left in its place is the
    // white background.
    form.on_event = [&](const std::string&) { box.reset(); };
    handheld.tap({105, 5});
    EXPECT_EQ(handheld.color_at({105, 5}), platform::white);
}

TEST_P(ButtonTest, IsNoLongerLitOnceTheMouseIsOverAnotherWindowOrNone)
{
    const platform::Point on_button = platform::ClientToScreen(form.window(), inside);
    // The first point lies at the top of the screen, outside the form, and the second beyond the
    // left edge, over no window at all. In both cases the form itself sees no further movement of
    // the pointer.
    for (const platform::Point away : {platform::Point{5, 1}, platform::Point{-20, 30}}) {
        platform::stylus_move(on_button);
        platform::run_until_idle();
        EXPECT_EQ(handheld.color_at({1, 1}), blue);
        platform::stylus_move(away);
        platform::run_until_idle();
        EXPECT_EQ(handheld.color_at({1, 1}), red);
    }
}

TEST_P(ButtonTest, ACheckBoxTogglesItsLookAndText)
{
    ControlCheckBox box(form, u"box");
    handheld.tap(box);
    EXPECT_TRUE(box.is_checked());
    EXPECT_EQ(box.text(), u"On");
    // The pixel is just inside the box, which starts at x = 100, and away from the text in its
    // middle.
    EXPECT_EQ(handheld.color_at({101, 1}), green);

    // Loading the properties again must keep the checked state and the text that belongs to it.
    box.load_properties();
    EXPECT_EQ(box.text(), u"On");
    // Changes the text for the unchecked state only, so it does not show until the box is toggled.
    // The key reaches the box because the tap gave it the focus.
    box.set_text_for(u"No", false);
    EXPECT_EQ(box.text(), u"On");
    handheld.press(VirtualKey::Return);
    EXPECT_EQ(box.text(), u"No");
    EXPECT_EQ(handheld.color_at({101, 1}), red);

    // This replaces the texts of both states, so checking the box no longer changes what it says.
    // Being checked by the program is no click, hence just two events.
    box.set_text(u"Both");
    box.set_checked(true);
    EXPECT_EQ(box.text(), u"Both");
    EXPECT_THAT(form.take_events(), ElementsAre("click box", "click box"));
}

TEST(Button, ATapGoesThroughWhereItsPictureIsTransparent)
{
    Handheld handheld;
    platform::Bitmap mask({2, 1});
    handheld.add_image("half", mask);
    // The first pixel stays as it was and the second turns white. Stretched over the 40 pixels of
    // the button, they let a tap at 5 through to the control below and catch one at 35.
    mask.at({1, 0}) = platform::white.pixel();
    handheld.add_image("half_8", mask);
    RecordingForm form(handheld.load_skin(R"(
        <picture name="half" size="2, 1"/>
        <form name="Main" Size="100, 100" StartPosition="4">
          <control name="under" class="Auto.Button" Size="40, 20"/>
          <control name="over" class="Auto.Button" Size="40, 20" Normal.picture="half"/>
          <control name="label" class="Auto.Frame" Size="40, 20" Normal.picture="red"/>
          <control name="logo" class="Auto.Picture" Size="40, 20" Picture="red"/>
        </form>)"));
    // The label and the logo cover both buttons with solid red, but neither takes the stylus, so
    // the taps still arrive.
    handheld.tap({5, 5});
    handheld.tap({35, 5});
    EXPECT_THAT(form.take_events(), ElementsAre("click under", "click over"));
}

} // namespace
} // namespace skinner
