/*
 * Checks how device model, key codes, window listeners and idle time shape the behaviour of the
 * system layer. Tests that need a device make a `Handheld` before any window or form. The listener
 * tests send messages straight to a bare window, and `Hook` logs who heard them in the fixture's
 * `calls`. The power tests feed timer and input messages to a form and then read the screen's
 * state, mostly with a hand-set clock or a tiny interval in place of real waiting.
 */
#include "platform/windows/screen.h"
#include "support/handheld.h"
#include "support/probe.h"
#include "ui/system/edition.h"
#include "ui/system/power_manager.h"

#include <gmock/gmock.h>

namespace {

using namespace skinner;
using namespace test;
using platform::VirtualKey;
using testing::ElementsAre;

TEST(Edition, DecidesTheWorkAreaAndTheSoftKeys)
{
    // The areas leave equal strips above and below: 52 + 536 + 52 = 640 on the first row, 20 + 180
    // + 20 = 220 on the third.
    const struct {
        std::string model;
        std::string screen;
        Rect area;
        bool soft_keys;
    } cases[] = {
        {"pocketpc", "480x640", Rect::at({0, 52}, {480, 536}), true},
        {"pocketpc2003", "240x320", Rect::at({0, 26}, {240, 268}), false},
        {"smartphone2003", "176x220", Rect::at({0, 20}, {176, 180}), true},
        {"smartphone", "480x640", Rect::at({0, 54}, {480, 532}), true},
    };
    for (const auto& [model, screen, area, soft_keys] : cases) {
        const Handheld handheld(model, screen);
        EXPECT_EQ(work_area(true), area) << model;
        EXPECT_EQ(static_capability_has_softkeys(), soft_keys) << model;
    }
}

TEST(Keys, HaveCodesOnlyIfControlsUseThem)
{
    EXPECT_EQ(key_from_virtual_key(platform::key_for('7')), KeyCode::Digit7);
    EXPECT_EQ(key_from_virtual_key(VirtualKey::Z), KeyCode::Z);
    EXPECT_EQ(key_from_virtual_key(VirtualKey::PageUp), KeyCode::PageUp);
    EXPECT_EQ(key_from_virtual_key(VirtualKey::SoftLeft), KeyCode::None);
}

// The hooks live in the test bodies, so they are gone before the window and `calls`, which they
// refer to.
struct SubclassTest : testing::Test {
    struct Hook : ControlSubclass {
        Hook(SubclassTest& test, int answer)
            : calls(test.calls)
            , result(answer)
        {
            attach(test.window);
        }
        int on_message(const platform::Message&, bool& pass_on) override
        {
            // Logged before the action runs, so `calls` shows the order of hearing even when the
            // action removes other listeners.
            calls.push_back(result);
            pass_on = !consumes;
            if (action)
                action();
            // `result` is read after the action, so an action must not destroy the hook that it
            // belongs to.
            return result;
        }

        std::vector<int>& calls;
        int result;
        bool consumes = false;
        std::function<void()> action;
    };

    int send() { return platform::SendMessage({.window = window}); }

    // Differs from the answers 1 and 2 of the hooks, so a result of 7 proves that the window's own
    // procedure answered.
    static constexpr int own_answer = 7;
    Handheld handheld;
    platform::WindowHandle window =
        platform::CreateWindow({.procedure = [](const auto&) { return own_answer; }});
    std::vector<int> calls;
};

TEST_F(SubclassTest, AllListenersHearAMessageAndTheEarliestConsumerAnswers)
{
    Hook first(*this, 1);
    Hook second(*this, 2);
    // The latest hook hears first, which logs 2, 1. Neither consumes, so the window answers.
    EXPECT_EQ(send(), own_answer);
    second.consumes = true;
    EXPECT_EQ(send(), 2);
    // Both consume now. The second still hears first, but the answer comes from the first, which
    // was attached earlier.
    first.consumes = true;
    EXPECT_EQ(send(), 1);
    EXPECT_THAT(calls, ElementsAre(2, 1, 2, 1, 2, 1));

    first.detach();
    second.detach();
    EXPECT_EQ(send(), own_answer);
    // `consumes` is still set from before, so the reattached hook answers at once.
    second.attach(window);
    EXPECT_EQ(send(), 2);
}

TEST_F(SubclassTest, AListenerMayDestroyAnotherOrTheWindow)
{
    auto first = std::make_unique<Hook>(*this, 1);
    Hook second(*this, 2);
    // The second hook hears first and destroys the other before its turn, hence a log of 2 alone.
    second.action = [&] { first.reset(); };
    EXPECT_EQ(send(), own_answer);
    EXPECT_THAT(calls, ElementsAre(2));

    second.action = {};
    platform::DestroyWindow(window);
    EXPECT_EQ(second.window(), platform::no_window);
}

/// Spares the test the wait for a timer.
void tick(Form& form, int timer_id)
{
    platform::SendMessage(
        {.window = form.window(), .id = platform::MessageId::Timer, .number = timer_id});
}

// Above zero, because an interval of 0 turns the switching off, yet so short that any measurable
// idle time exceeds it.
constexpr double instant = 1e-9;
constexpr std::string_view plain_form = "<form name='Main' Size='99, 99' StartPosition='3'/>";

TEST(PowerManagerTest, SwitchesTheScreenOffWhenIdleAndOnAtTheNextInput)
{
    Handheld handheld;
    RecordingForm form(handheld.load_skin(plain_form));
    PowerManager power(form);
    power.set_interval(instant);
    ASSERT_TRUE(handheld.run_until([] { return !platform::is_screen_on(); }));

    // With the interval at 0 nothing darkens the screen by itself, so each pass does it by hand
    // and only the input can light it.
    power.set_interval(0);
    for (const auto input : {platform::MessageId::KeyDown, platform::MessageId::LButtonDown}) {
        platform::set_screen_power(false);
        platform::SendMessage({.window = form.window(), .id = input});
        EXPECT_TRUE(platform::is_screen_on());
    }
}

TEST(PowerManagerTest, CountsTheIdleTimeFromTheLastInputOrTheLastTickInTheDark)
{
    Handheld handheld;
    RecordingForm form(handheld.load_skin(plain_form));
    // Relies on the power manager's timer getting the number after this one, so no other timer may
    // be set on the form in between. An hour is long enough for this one not to fire.
    const int timer_id = form.set_timer(3600) + 1;
    double now = 0;
    PowerManager power(form, [&] { return now; });
    power.set_interval(30);
    const auto is_on_at = [&](double seconds) {
        now = seconds;
        tick(form, timer_id);
        return platform::is_screen_on();
    };

    // The limit must be exceeded, not just reached: 30 seconds idle keep the screen on, 30.5
    // don't.
    EXPECT_TRUE(is_on_at(30));
    EXPECT_FALSE(is_on_at(30.5));
    EXPECT_FALSE(is_on_at(100));
    // Lit by something else than the form's input.
    platform::set_screen_power(true);
    // The tick at 100 found the screen dark and moved the start of the count there, so 130 is just
    // 30 seconds idle. Counted from 0, it would be far over the limit.
    EXPECT_TRUE(is_on_at(130));
    EXPECT_FALSE(is_on_at(130.5));
    // Input lights the screen and restarts the count at 200, so the limit is passed only after
    // 230.
    now = 200;
    platform::SendMessage({.window = form.window(), .id = platform::MessageId::KeyDown});
    EXPECT_TRUE(is_on_at(230));
    EXPECT_FALSE(is_on_at(230.5));
}

TEST(PowerManagerTest, LeavesTheScreenOnUnlessAllConditionsHold)
{
    // Only the first row goes dark. Each of the others breaks one condition: a zero interval, too
    // little idle time, another window in front, or a Smartphone.
    const struct {
        std::string model;
        double interval;
        bool in_front;
        bool stays_on;
    } cases[] = {
        {"pocketpc", instant, true, false},  {"pocketpc", 0, true, true},
        {"pocketpc", 3600, true, true},      {"pocketpc", instant, false, true},
        {"smartphone", instant, true, true},
    };
    for (const auto& [model, interval, in_front, stays_on] : cases) {
        Handheld handheld(model);
        RecordingForm form(handheld.load_skin(plain_form));
        const int next_timer_id = form.set_timer(3600) + 1;
        PowerManager power(form);
        power.set_interval(interval);
        // The new visible window takes the front from the form.
        if (!in_front)
            platform::CreateWindow({}, {.is_visible = true});
        tick(form, next_timer_id);
        EXPECT_EQ(platform::is_screen_on(), stays_on)
            << model << " " << interval << " " << in_front;
    }
}

} // namespace
