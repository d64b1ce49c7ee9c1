/*
 * Checks how forms are placed, painted, given keys and closed, with `Probe` controls that log into
 * a shared list. The modal tests hand `handheld.run` a list of steps. A step that calls `do_modal`
 * stays there until its loop ends, and the steps after it run inside that loop, so code behind
 * `do_modal` runs only once a later step has closed the form. Clicks on a probe end up in the
 * form's own events, which `take_events` returns.
 */
#include "platform/registry/registry.h"
#include "platform/windows/message_loop.h"
#include "support/handheld.h"
#include "support/probe.h"
#include "ui/menus/control_menu_main.h"
#include "ui/menus/popup_menu.h"

#include <gmock/gmock.h>

namespace {

using namespace skinner;
using namespace test;
using platform::VirtualKey;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::string_view skin = R"(
    <form name="Main" Size="200, 200" StartPosition="3" Background="white">
      <control name="a" Position="10, 10" Size="40, 20" Fill.color="#ff0000"/>
      <control name="b" Position="100, 100" Size="40, 20" Fill.color="#0000ff"/>
      <control name="menu"/>
      <control name="second_menu"/>
    </form>
    <form name="Dialog" Size="60, 40" StartPosition="2" Background="yellow">
      <control name="ok" Size="20, 20"/>
    </form>)";

TEST(FormPlacement, FollowsTheStartPositionOfEachAxis)
{
    // The work area is 240 by 268 pixels from y = 26. Centred on it, y is 26 + (268 - 50) / 2 =
    // 135; centred on the parent, 30 + (80 - 50) / 2 = 45; at the far end, 26 + 268 - 50 = 244. An
    // unknown value puts the form at the area's origin in its own size. A 6 on one axis fills
    // both, and so does a missing size.
    const struct {
        std::string attributes;
        Rect window;
    } cases[] = {
        {"Size='100, 50' Position='7, 9'", Rect::at({7, 9}, {100, 50})},
        {"Size='100, 50' StartPosition='1'", Rect::at({70, 135}, {100, 50})},
        {"Size='100, 50' StartPosition='2'", Rect::at({70, 45}, {100, 50})},
        {"Size='100, 50' StartPosition='5' StartPositionX='3'", Rect::at({0, 244}, {240, 50})},
        {"Size='100, 50' StartPosition='5' StartPositionY='4'", Rect::at({140, 26}, {100, 50})},
        {"Size='100, 50' StartPosition='9'", Rect::at({0, 26}, {100, 50})},
        {"Size='100, 50' StartPosition='1' StartPositionY='6'", Rect::at({0, 26}, {240, 268})},
        {"StartPosition='1'", Rect::at({0, 26}, {240, 268})},
    };
    Handheld handheld;
    for (const auto& [attributes, window] : cases) {
        Properties& properties = handheld.load_skin(
            "<form name='Parent' Size='200, 80' Position='20, 30'/><form name='Child' " +
            attributes + "/>");
        Form parent(nullptr, properties, u"Parent");
        const Form child(&parent, properties, u"Child");
        EXPECT_EQ(platform::GetWindowRect(child.window()), window) << attributes;
    }
}

TEST(FormKeys, ArriveAsEachEditionDeliversThem)
{
    // The letter's key event is held back on "pocketpc" if the control takes text, and otherwise
    // follows the text. On "smartphone" it comes first, even for a control that takes text. The
    // emoji is two UTF-16 units but must arrive as one text, and without a key event.
    const struct {
        std::string model;
        bool takes_text;
        Events events;
    } cases[] = {
        {"pocketpc", true, {"a text a", "a text 😀", "a key 9"}},
        {"pocketpc", false, {"a text a", "a key 20", "a text 😀", "a key 9"}},
        {"smartphone", true, {"a key 20", "a text a", "a text 😀", "a key 9"}},
    };
    for (const auto& [model, takes_text, expected] : cases) {
        Handheld handheld(model);
        RecordingForm form(handheld.load_skin(skin));
        Events events;
        Probe a(form, u"a", events);
        a.takes_text = takes_text;
        handheld.type(u"a😀");
        handheld.press(VirtualKey::Return);
        EXPECT_EQ(events, expected) << model;
    }
}

TEST(FormPainting, WithoutABackBufferRepaintsEveryControl)
{
    Handheld handheld;
    // The setting is written before the form is made.
    platform::RegSetValue(u"HKEY_CURRENT_USER\\Software\\BRELVIK", u"Flicker", 1U);
    RecordingForm form(handheld.load_skin(skin));
    Events events;
    Probe a(form, u"a", events);
    Probe b(form, u"b", events);
    // Gets the first painting over, so that `painted` holds only what the change below causes.
    handheld.settle();

    b.painted.clear();
    a.color = green;
    a.invalidate();
    EXPECT_EQ(handheld.color_at(a.rect().center()), green);
    // `b` did not change, yet it is painted, and with the whole form as the rectangle.
    EXPECT_THAT(b.painted, ElementsAre(form.rect()));
}

// Members are built from the top down, each from those above it, and destroyed in reverse, so the
// probes go before the form and the list they were given.
struct FormTest : testing::Test {
    Handheld handheld;
    Events events;
    RecordingForm form{handheld.load_skin(skin)};
    Probe a{form, u"a", events};
    Probe b{form, u"b", events};
};

TEST_F(FormTest, AChangeRepaintsItsOwnRectangleOnly)
{
    handheld.settle();
    a.painted.clear();
    b.painted.clear();

    // Only "a" reports its change, so only its change may show.
    a.color = b.color = green;
    a.invalidate();
    EXPECT_EQ(handheld.color_at(a.rect().center()), green);
    // `b` would show green if it had been painted again, so blue proves that its old pixels were
    // kept.
    EXPECT_EQ(handheld.color_at(b.rect().center()), blue);
    EXPECT_THAT(a.painted, ElementsAre(a.rect()));

    const Point left_behind = a.rect().origin();
    // The move uncovers the strip on the left, which has to be filled with the form's background.
    a.set_design_rect(a.rect().moved({5, 0}));
    EXPECT_EQ(handheld.color_at(left_behind), platform::white);
    EXPECT_THAT(b.painted, IsEmpty());
}

TEST_F(FormTest, AnIdleFormGetsNothingButItsTimers)
{
    struct Spy : ControlSubclass {
        int on_message(const platform::Message& message, bool&) override
        {
            // Only takes notes. The flag is left as it is, and the timer messages still get
            // through to `a`.
            ids.push_back(message.id);
            return 0;
        }
        std::vector<platform::MessageId> ids;
    } spy;
    const ControlMenuMain menu(form, u"menu");
    // The third event ends the test. The spy is detached first, or it would also record the
    // messages that closing brings.
    a.on_event = [&](auto) {
        if (events.size() == 3) {
            spy.detach();
            form.close();
        }
    };
    // Waits until the loop has nothing left to do, so that the messages and painting of the form's
    // opening are not counted.
    platform::when_idle([&] {
        spy.attach(form.window());
        a.start_timer(0.01);
        a.painted.clear();
    });
    form.do_modal();
    EXPECT_THAT(spy.ids, testing::Each(platform::MessageId::Timer));
    EXPECT_THAT(a.painted, IsEmpty());
}

TEST_F(FormTest, ADialogShutsOutTheOtherFormsUntilItCloses)
{
    handheld.run({
        [&] { form.do_modal(); },
        [&] {
            RecordingForm dialog(handheld.properties(), u"Dialog", &form);
            Probe ok(dialog, u"ok", events);
            dialog.on_event = [&](auto) { dialog.close(); };
            dialog.do_modal();
        },
        [&] { handheld.tap(a); },
        [&] {
            EXPECT_EQ(Form::modal_form()->parent(), &form);
            EXPECT_FALSE(a.is_focused());
            // The main form is addressed here, but the dialog has to stay in front.
            form.on_copydata(u"");
            EXPECT_EQ(platform::GetForegroundWindow(), Form::modal_form()->window());
            // Now measured from the dialog's corner, so the tap hits "ok" and the handler above
            // closes the dialog.
            handheld.tap({5, 5});
        },
        [&] {
            EXPECT_EQ(Form::modal_form(), &form);
            EXPECT_TRUE(a.is_focused());
            handheld.tap(b);
        },
        [&] { form.close(); },
    });
    EXPECT_THAT(form.take_events(), ElementsAre("click b"));
    EXPECT_EQ(Form::modal_form(), nullptr);
}

TEST_F(FormTest, AFormMayRefuseToClose)
{
    struct Stubborn : Form {
        using Form::Form;
        // Returns the old value of `asked` while setting it: false for the first request, true for
        // the second.
        bool may_close() override { return std::exchange(asked, true); }
        bool asked = false;
    } dialog(&form, handheld.properties(), u"Dialog");
    handheld.run({
        [&] { dialog.do_modal(); },
        [&] { dialog.close(); },
        [&] {
            // The refused request must leave both the loop and the window as they were.
            EXPECT_TRUE(dialog.is_modal() && platform::IsWindowVisible(dialog.window()));
            dialog.close();
        },
    });
    EXPECT_FALSE(platform::IsWindowVisible(dialog.window()));
}

TEST_F(FormTest, ADialogThatDestroysItselfEndsItsLoop)
{
    auto dialog = std::make_unique<RecordingForm>(handheld.properties(), u"Dialog", &form);
    auto ok = std::make_unique<Probe>(*dialog, u"ok", events);
    // Runs while `do_modal` is still on the stack. The control goes before its form, and
    // `dialog.reset()` has to come last because it destroys this very handler.
    dialog->on_event = [&](auto) {
        ok.reset();
        dialog.reset();
    };
    handheld.run(
        {[&] { dialog->do_modal(); }, [&] { handheld.tap(*ok); }, [&] { handheld.tap(a); }});
    // The tap on `a` counts only if the main form takes input again after the dialog is gone.
    EXPECT_THAT(form.take_events(), ElementsAre("click a"));
    EXPECT_EQ(Form::modal_form(), nullptr);
}

TEST_F(FormTest, ADialogThatClosesUnderAMessageBoxEndsItsLoop)
{
    RecordingForm dialog(handheld.properties(), u"Dialog", &form);
    Events ended;
    handheld.run({
        [&] {
            dialog.do_modal();
            ended.push_back("dialog");
        },
        [&] {
            message_box(&dialog, u"Warning", u"Text");
            ended.push_back("message box");
        },
        [&] { dialog.close(); },
    });
    EXPECT_THAT(ended, ElementsAre("message box", "dialog"));
    EXPECT_TRUE(platform::IsWindowEnabled(form.window()));
}

TEST_F(FormTest, SwitchingOffUnwindsEveryLoopFromTheInsideOut)
{
    Events ended;
    // The click on `a` opens the dialog from within the main form's handler, and Return on "ok"
    // opens the menu from within the dialog's. Three loops are then nested.
    form.on_event = [&](auto) {
        RecordingForm dialog(handheld.properties(), u"Dialog", &form);
        Probe ok(dialog, u"ok", events);
        dialog.on_event = [&](auto) {
            VBCollection items;
            items.append({u"Play", u"Play"});
            // A menu that ends without a choice returns an item with an empty id.
            EXPECT_EQ(track_popup_menu_top_left(dialog, items, {}).id(), u"");
            ended.push_back("menu");
        };
        dialog.do_modal();
        ended.push_back("dialog");
    };
    handheld.run({
        [&] {
            form.do_modal();
            ended.push_back("main");
        },
        [&] { handheld.tap(a); },
        [&] { handheld.press(VirtualKey::Return); },
        [&] { platform::switch_off(); },
    });
    EXPECT_THAT(ended, ElementsAre("menu", "dialog", "main"));
    // The dialog was local to the handler, so its absence shows that the handler ran to its end.
    EXPECT_THAT(Form::all_forms(), ElementsAre(&form));
    EXPECT_TRUE(platform::IsWindowEnabled(form.window()));
}

TEST_F(FormTest, UnhandledEventsReachTheFormsOwner)
{
    // The last argument makes the main form the owner. The dialog is a plain `Form` that handles
    // neither event, so both are passed on.
    Form dialog(&form, handheld.properties(), u"Dialog", &form);
    Probe ok(dialog, u"ok", events);
    handheld.tap(ok);
    platform::SendMessage({.window = dialog.window(), .id = platform::MessageId::SettingChange});
    EXPECT_THAT(form.take_events(), ElementsAre("click ok", "command #ScreenResolution#"));
}

TEST_F(FormTest, ASecondMainMenuIsFatal)
{
    const ControlMenuMain menu(form, u"menu");
    platform::switch_off(); // Or the report would wait for the user.
    // The statement runs in a child process of the test, and the text is matched against its error
    // output, so it must keep the program's exact wording.
    EXPECT_EXIT(ControlMenuMain(form, u"second_menu"), testing::ExitedWithCode(EXIT_FAILURE),
                "Menu main is already exists");
}

} // namespace
