/*
 * Checks where a button turns up on each kind of device, depending on its Action: in the form, on
 * a soft key, as the OK of the title bar or as the window title. try_button() plays the user,
 * tries one way after the other and returns those that clicked as a list of words. The table holds
 * the expected lists, and the tests compare the two after loading a skin or changing the button.
 */
#include "support/handheld.h"
#include "support/recording_form.h"
#include "ui/controls/buttons/control_button.h"
#include "ui/controls/buttons/control_check_box.h"
#include "ui/menus/control_menu_main.h"
#include "ui/menus/menu_manager.h"

#include <gmock/gmock.h>

namespace skinner {
namespace {

using namespace test;
using platform::VirtualKey;
using testing::ElementsAre;

// The attributes go to the control "b". The skin also describes "late" and "box", which take part
// only in the test that builds controls for them.
std::string skin_with(const std::string& attributes)
{
    return R"(<form name="Main" Size="200, 100" StartPosition="4" Background="white">
                <control name="menu" WantFocus="0"/>
                <control name="late" ZOrder="2" Text="Late"/>
                <control name="box" ZOrder="1" Text="Box" Size="9, 9" Normal.picture="red"/>
                <control name="b" Size="40, 20" Text="Go" Normal.picture="red" )" +
           attributes + "/></form>";
}

/// A form with a menu bar, which notes attempts to close it.
struct Dialog : RecordingForm {
    using RecordingForm::RecordingForm;
    ControlMenuMain menu{*this, u"menu"};

    // The refusal keeps the form open, so the same one can be tried again and again. The note
    // lands in the same list as the clicks, where try_button() looks for it.
    bool may_close() override
    {
        note("close");
        return false;
    }
};

/// All the ways in which a user meets the button. Each is tried, and must click it once.
std::string try_button(Handheld& handheld, Dialog& form)
{
    std::string ways;
    bool closes = false;
    // Takes the events of one attempt. Apart from attempts to close, these must be a single click
    // of b or nothing at all; a second click or a click of another control fails the test.
    const auto note_if_clicked = [&](const std::string& way) {
        Events events = form.take_events();
        const bool closed = std::erase(events, "close") > 0;
        if (events == Events{"click b"}) {
            ways += way + " ";
            closes |= closed;
        } else {
            EXPECT_THAT(events, ElementsAre()) << way;
        }
    };

    // Looked up before the tap, since the tap may change the look. A button must be visible in the
    // form exactly when it can be tapped there.
    const bool painted = handheld.color_at({1, 1}) == red;
    handheld.tap({1, 1});
    note_if_clicked("tap");
    EXPECT_EQ(painted, ways == "tap ");
    handheld.press(VirtualKey::Return);
    note_if_clicked("key");
    handheld.press(VirtualKey::SoftLeft);
    note_if_clicked("left");
    handheld.press(VirtualKey::SoftRight);
    note_if_clicked("right");
    // The point is one of the screen, not of the form: it lies in the title bar, where the OK
    // button appears.
    handheld.run({[] { platform::tap({230, 10}); }});
    note_if_clicked("ok");
    if (platform::GetWindowText(form.window()) == u"Go")
        ways += "title ";
    if (closes)
        ways += "closes ";
    // Cuts off the last space. If nothing clicked, size() - 1 wraps around to the largest size_t,
    // and substr still returns an empty string.
    return ways.substr(0, ways.size() - 1);
}

// One row of the table: the attributes of the button and the ways expected on each model, in the
// order in which try_button() tries them.
struct Behaviour {
    std::string attributes;
    std::string smartphone;
    std::string pocketpc;
    std::string pocketpc2003;
};

// In the row of BUTTON_YES, for instance, a smartphone offers the button on the left soft key
// alone, "pocketpc" both there and in the form, and "pocketpc2003" in the form alone.
const Behaviour behaviours[] = {
    {"", "right", "tap key", "tap key"},
    {"Action='BUTTON_OK'", "left", "left ok", "ok"},
    {"Action='BUTTON_OK'", "left", "left ok", "ok"}, // The old OK goes before the new one comes.
    {"Action='BUTTON_YES'", "left", "tap key left", "tap key"},
    {"Action='BUTTON_CANCEL'", "right", "tap key right", "tap key"},
    {"Action='BUTTON_CLOSE'", "right closes", "tap key closes", "tap key closes"},
    {"Action='BUTTON_MINIMIZE'", "", "tap key", "tap key"},
    {"Action='BUTTON_MAXIMIZE'", "", "tap key", "tap key"},
    {"Action='BUTTON_SYSMENU'", "", "", ""},
    {"Action='BORDER_LEFT'", "", "", ""},
    {"Action='CORNER_TOP_RIGHT'", "", "", ""},
    {"Action='BUTTON_NO_MENU'", "tap key", "tap key", "tap key"},
    {"Action='NOTHING' WantFocus='0'", "tap", "tap", "tap"},
    {"Action='CAPTION'", "title", "title", "title"},
};

// One button goes through all of them as the skin is reloaded, so none may leave anything behind.
TEST(ButtonBehaviour, FollowsTheActionOnEachKindOfDevice)
{
    // Each model comes with a pointer to the member that holds its column, which is applied to
    // every row below.
    for (const auto& [model, expected] : {std::pair{"smartphone", &Behaviour::smartphone},
                                          {"pocketpc", &Behaviour::pocketpc},
                                          {"pocketpc2003", &Behaviour::pocketpc2003}}) {
        Handheld handheld(model);
        Dialog form(handheld.load_skin(skin_with("")));
        ControlButton button(form, u"b");
        for (const Behaviour& behaviour : behaviours) {
            handheld.load_skin(skin_with(behaviour.attributes));
            EXPECT_EQ(try_button(handheld, form), behaviour.*expected)
                << model << " " << behaviour.attributes;
        }
        // The last row made the button the caption, so its text must still reach the window title.
        button.set_text(u"New title");
        EXPECT_EQ(platform::GetWindowText(form.window()), u"New title");
    }
}

TEST(ButtonBehaviour, ASoftKeyKeepsInStepWithItsButton)
{
    Handheld handheld("smartphone");
    Dialog form(handheld.load_skin(skin_with("Action='BUTTON_YES'")));
    auto button = std::make_unique<ControlButton>(form, u"b");
    EXPECT_EQ(try_button(handheld, form), "left");

    button->set_text(u"Renamed");
    // Chosen by its new label, which works only if the soft key took over the text.
    handheld.choose(u"Renamed");
    EXPECT_THAT(form.take_events(), ElementsAre("click b"));

    // A button that is disabled or hidden must lose its soft key too, and get it back afterwards.
    button->set_enabled(false);
    EXPECT_EQ(try_button(handheld, form), "");
    button->set_enabled(true);
    button->set_visible(false);
    EXPECT_EQ(try_button(handheld, form), "");
    button->set_visible(true);
    EXPECT_EQ(try_button(handheld, form), "left");

    // The soft key must not outlive its button: pressing it now has to do nothing.
    button.reset();
    EXPECT_EQ(try_button(handheld, form), "");
}

TEST(ButtonBehaviour, ASmartphoneListsACheckBoxInTheMenuByItsZOrder)
{
    Handheld handheld("smartphone");
    Dialog form(handheld.load_skin(skin_with("")));
    // Built first although its ZOrder is higher, so the order of the menu below cannot come from
    // the order of construction.
    const ControlButton late(form, u"late");
    ControlCheckBox box(form, u"box");
    // The check box has a red picture, but it lives in the menu here and the form stays blank.
    EXPECT_EQ(handheld.color_at({1, 1}), platform::white);

    // The second step runs while the menu opened by the first is still waiting for a choice.
    handheld.run(
        {[&] { handheld.press(VirtualKey::SoftRight); }, [&] { handheld.choose(u"Box"); }});
    EXPECT_THAT(form.take_events(), ElementsAre("click box"));
    const MenuItem key = form.menu_manager().right_soft_key();
    ASSERT_EQ(key.sub_items.count(), 2);
    EXPECT_EQ(key.sub_items[0].id, u"box");
    EXPECT_TRUE(key.sub_items[0].checked);
}

} // namespace
} // namespace skinner
