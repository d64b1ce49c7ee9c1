/*
 * Plays one short session with a main form, its menu and a dialog, and compares the events noted
 * on the way with a fixed list. The handheld compiles and loads the skin, and the forms are built
 * on the properties it returns. The first test feeds in keys, taps and menu choices as steps
 * inside the message loop. The second does the same from outside, with xdotool on another thread
 * and a window on an X server. Both run for four models, at two scales, with the skin plain and
 * zipped.
 */
#include "platform/windows/message_loop.h"
#include "support/handheld.h"
#include "support/recording_form.h"
#include "support/x_server.h"
#include "ui/controls/buttons/control_button.h"
#include "ui/menus/control_menu_main.h"
#include "ui/menus/menu_main_button.h"
#include "ui/system/edition.h"

#include <gmock/gmock.h>

#include <atomic>
#include <thread>

// All layers together: a compiled skin, real controls, the menus and the device's screen.

namespace {

using namespace skinner;
using namespace test;
using platform::VirtualKey;

constexpr std::string_view skin = R"(
    <screen size="240, 320"/>
    <style name="Button" Size="60, 24" Action="BUTTON_NO_MENU" Normal.picture="red"
           Normal.font="8 1 0 0 Tahoma" Normal.color="#ffffff"/>
    <form name="Main" Size="200, 200" StartPosition="3" Background="white">
      <control name="menu"/>
      <control name="first" like="Button" Position="10, 10" Text="First"/>
      <control name="second" like="Button" Position="130, 10" AnchorX="MAX_SIDE" Text="Second"/>
    </form>
    <form name="Dialog" Size="120, 80" StartPosition="2" Background="yellow">
      <control name="menu"/>
      <control name="yes" like="Button" class="Auto.Button" Position="30, 40" Text="Yes"
               Normal.picture="blue"/>
    </form>)";

/// Two buttons, and a menu whose entry "Ask" runs a dialog.
class MainForm : public RecordingForm {
public:
    explicit MainForm(Properties& properties)
        : RecordingForm(properties)
    {
        // "Ask" has to stay first, since the desktop test reaches it with Home and Return.
        fill_menu = [](MenuItem& item) {
            item.sub_items.append({u"Ask", u"Ask"});
            item.sub_items.append({u"Other", u"Other"});
        };
        on_event = [this](const std::string& event) {
            // Counted before ask(), which doesn't return until the dialog is closed.
            ++event_count;
            if (event == "command Ask")
                ask();
        };
    }

    // Atomic because the desktop test reads it on the user's thread while the form's thread
    // counts.
    std::atomic<std::size_t> event_count = 0;
    ControlMenuMain menu{*this, u"menu"};
    MenuMainSubMenu sub_menu{*this, u"Menu", u"Menu", 0, menu_group::menu};
    ControlButton first{*this, u"first"};
    ControlButton second{*this, u"second"};

private:
    void ask()
    {
        // The dialog lives for this call alone. No object is declared for its button "yes", which
        // comes from the class "Auto.Button" in the skin.
        RecordingForm dialog(get_properties(), u"Dialog", this);
        const ControlMenuMain dialog_menu(dialog, u"menu");
        // The first event, whichever it is, closes the dialog and so lets do_modal() return.
        dialog.on_event = [&](const std::string& event) {
            note("dialog " + event);
            dialog.close();
        };
        dialog.do_modal();
    }
};

using Variant = std::tuple<std::string, int, Packing>;

struct SkinnedFormTest : testing::TestWithParam<Variant> {
    explicit SkinnedFormTest(const std::string& display = "none")
        : handheld(std::get<std::string>(GetParam()), scale == 1 ? "240x320" : "480x640",
                   {{"QUILLORY_DISPLAY", display}})
    {}

    // Both tests also click "first" while the dialog is open. That click is missing here because
    // the form behind a dialog must not react.
    const Events expected{"click second", "click first", "command Ask", "dialog click yes",
                          "click first"};
    // Has to be declared before the handheld, whose constructor arguments depend on it.
    const int scale = std::get<int>(GetParam());
    Handheld handheld;
    // Uses the properties inside the handheld and so has to be declared after it.
    MainForm form{handheld.load_skin(skin, std::get<Packing>(GetParam()))};
};

TEST_P(SkinnedFormTest, PaintsTakesInputAndRunsADialogFromItsMenu)
{
    // do_modal() in the first step returns only after the last step closes the form, so the steps
    // between run inside its loop.
    handheld.run({
        [&] { form.do_modal(); },
        [&] {
            EXPECT_EQ(platform::GetWindowRect(form.window()), work_area());
            EXPECT_EQ(handheld.color_at(Point{10, 10} * scale), red);
            EXPECT_EQ(handheld.color_at(Point{9, 10} * scale), platform::white);
            // "second" is tied to the right side. The form grows from 200 to 240 wide, which moves
            // the button from 130 to 170; its last column is 170 + 60 - 1 = 229.
            EXPECT_EQ(handheld.color_at(Point{229, 10} * scale), red);
            EXPECT_EQ(handheld.color_at(Point{230, 10} * scale), platform::white);
            // Moves the focus from "first" to "second", which Return then clicks.
            handheld.press(VirtualKey::Down);
            handheld.press(VirtualKey::Return);
            handheld.tap(Point{20, 20} * scale);
        },
        [&] { handheld.choose(u"Menu"); },
        [&] { handheld.choose(u"Ask"); },
        [&] {
            EXPECT_NE(Form::modal_form(), &form);
            EXPECT_EQ(handheld.color_at({0, 0}), yellow);
            EXPECT_EQ(handheld.color_at(Point{30, 40} * scale), blue);
            // Aims at the form behind the dialog. The Return that follows still goes to the dialog
            // and clicks "yes".
            handheld.tap(form.first);
            handheld.press(VirtualKey::Return);
        },
        [&] {
            // The dialog is gone from the middle of the form, and the focus is back on "first",
            // which was tapped last.
            EXPECT_EQ(handheld.color_at(form.rect().center()), platform::white);
            handheld.press(VirtualKey::Return);
        },
        [&] { form.close(); },
    });
    EXPECT_EQ(form.take_events(), expected);
}

// XServer comes first among the bases, so it is constructed before the device that is told to use
// x11 and destroyed after it.
struct DesktopFormTest : XServer, SkinnedFormTest {
    DesktopFormTest()
        : SkinnedFormTest("x11")
    {}

    void click(Point point) const
    {
        xdotool({"mousemove", std::to_string(point.x), std::to_string(point.y), "click", "1"});
    }

    [[nodiscard]] bool comes_to_show(Point point, Color color) const
    {
        return eventually([&] { return capture(screen_size()).at(point) == color.pixel(); });
    }
};

TEST_P(DesktopFormTest, DoesTheSameWithARealMouseAndKeyboard)
{
    const Rect area = work_area();
    const Point first = area.origin() + Point{12, 12} * scale;
    const int menu_x = static_capability_has_softkeys() ? area.right - 20 * scale : 20 * scale;
    // In a dialog of 120 x 80 in the middle of the area, this is the point 60, 20: background,
    // above the button that starts at 40.
    const Point in_dialog = area.center() - Point{0, 20} * scale;
    // do_modal() below keeps the test's own thread busy, so the user needs another one.
    const std::jthread user([&] {
        const auto window = await_window("Quillory");
        EXPECT_TRUE(comes_to_show(first, red));
        xdotool({"key", "Down", "Return"});
        click(first);
        click({menu_x, area.bottom + 10});
        xdotool({"key", "Home", "Return"});
        EXPECT_TRUE(comes_to_show(in_dialog, yellow));
        click(first);
        // The point 60, 50 of the dialog, inside "yes".
        click(area.center() + Point{0, 10} * scale);
        EXPECT_TRUE(comes_to_show(in_dialog, platform::white));
        xdotool({"key", "Return"});
        // Closing the window before the last click has arrived could lose that click.
        EXPECT_TRUE(eventually([&] { return form.event_count == expected.size(); }));
        close_window(window);
    });
    form.do_modal();
    EXPECT_EQ(form.take_events(), expected);
}

// Gives names such as "pocketpc_x2_zip". GoogleTest accepts just letters, digits and underscores
// here.
std::string name_of(const testing::TestParamInfo<Variant>& variant)
{
    const auto& [model, scale, packing] = variant.param;
    return model + "_x" + std::to_string(scale) + (packing == Packing::Zip ? "_zip" : "");
}

const auto models = testing::Values("pocketpc", "pocketpc2003", "smartphone", "smartphone2003");
const auto variants =
    testing::Combine(models, testing::Values(1, 2), testing::Values(Packing::Plain, Packing::Zip));
INSTANTIATE_TEST_SUITE_P(EveryModel, SkinnedFormTest, variants, name_of);
INSTANTIATE_TEST_SUITE_P(EveryModel, DesktopFormTest, variants, name_of);

} // namespace
