/*
 * Checks how a form places its child controls, moves the focus among them, hands them input and
 * copes with their destruction. The fixture builds three overlapping probes on a form; they note
 * what reaches them in `events`, while the form keeps its own list of clicks. Tests act through
 * the simulated handheld or call the form directly, then take the notes, which empties the list,
 * so that each expectation covers only what happened since the last one. DestructionTest reruns
 * the same setup with a handler that destroys controls in the middle of an event.
 */
#include "platform/windows/message_loop.h"
#include "support/handheld.h"
#include "support/probe.h"

#include <gmock/gmock.h>

namespace {

using namespace skinner;
using namespace test;
using platform::VirtualKey;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(Anchors, PlaceAChildInAContainerOfAnotherSize)
{
    const struct {
        std::u16string_view name;
        int design_length;
        Extent child;
        Extent placed;
    } cases[] = {
        {u"MIN_SIDE", 240, {10, 50}, {1010, 50}},  {u"BOTH_SIDE", 240, {10, 220}, {1010, 300}},
        {u"MAX_SIDE", 240, {200, 30}, {1280, 30}}, {u"RATIO", 240, {60, 120}, {1080, 160}},
        {u"RATIO", 240, {1, 2}, {1001, 3}},        {u"CENTER", 240, {100, 40}, {1140, 40}},
        {u"center", 240, {100, 40}, {1100, 40}},   {u"RATIO", 0, {60, 120}, {1060, 120}},
        {u"CENTER", 0, {60, 120}, {1060, 120}},
    };
    // The container starts at 1000 and is 320 long, 80 more than the design length of 240.
    // BOTH_SIDE adds the 80 to the length (220 to 300), MAX_SIDE to the offset (200 to 280), and
    // CENTER adds half of it (100 to 140). RATIO scales by 320 / 240, so that 1 and 2 become 1 and
    // 3 after rounding. A name in the wrong case acts like MIN_SIDE, and without a design length
    // RATIO and CENTER leave the child as it was.
    for (const auto& [name, design_length, child, placed] : cases) {
        EXPECT_EQ(place_anchored(parse_anchor(name), child, design_length, {1000, 320}), placed)
            << platform::to_utf8(name) << " " << design_length;
    }
}

// The controls overlap: a covers x from 0 to 39, b from 30 to 69 and c from 60 to 99. The tab
// order is b, c, a, which differs from the order in which they are built, and a lies above b by
// its ZOrder.
constexpr std::string_view three_controls = R"(
    <kind name="Loose" Position="150, 0" Size="10, 10" WantFocus="0"/>
    <form name="Main" Size="200, 100" StartPosition="4" Background="white">
      <control name="a" Position="0, 0" Size="40, 40" TabOrder="3" ZOrder="1" Gestures="1"/>
      <control name="b" Position="30, 0" Size="40, 40" TabOrder="1" Cursor="HAND"/>
      <control name="c" Position="60, 0" Size="40, 40" TabOrder="2" AnchorX="BOTH_SIDE"/>
    </form>)";

// The probes refer to the form and to `events`, so both are declared before them and outlive them.
// All are held by pointer to let a test destroy them early.
struct ContainerTest : testing::Test {
    std::unique_ptr<Probe> make(std::u16string_view name)
    {
        return std::make_unique<Probe>(*form, name, events);
    }
    Events take() { return std::exchange(events, {}); }
    // The form goes last, because the controls were built on it.
    void destroy_all()
    {
        a.reset();
        b.reset();
        c.reset();
        form.reset();
    }

    Handheld handheld;
    Events events;
    std::unique_ptr<RecordingForm> form =
        std::make_unique<RecordingForm>(handheld.load_skin(three_controls));
    std::unique_ptr<Probe> a = make(u"a");
    std::unique_ptr<Probe> b = make(u"b");
    std::unique_ptr<Probe> c = make(u"c");
};

TEST_F(ContainerTest, FocusFollowsTheTabOrderAndReportsAWrap)
{
    EXPECT_TRUE(a->is_focused()) << "the first control built takes the focus";
    // The focus is on a, the last in the tab order, so Down wraps to b, and the result false tells
    // of the wrap. The step from b to c stays within the order and gives true.
    EXPECT_FALSE(form->on_key_down(KeyCode::Down));
    EXPECT_TRUE(b->is_focused());
    EXPECT_TRUE(form->on_key_down(KeyCode::Down));
    EXPECT_TRUE(c->is_focused());
    handheld.press(VirtualKey::Tab, {.shift = true});
    EXPECT_TRUE(b->is_focused());
    // Tab together with Control is not a focus key and must leave the focus alone.
    handheld.press(VirtualKey::Tab, {.control = true});
    EXPECT_TRUE(b->is_focused());
    // Going back from b, the first in the order, wraps as well, this time to a.
    EXPECT_FALSE(form->on_key_down(KeyCode::Up));
    EXPECT_TRUE(a->is_focused());
}

TEST_F(ContainerTest, FocusLeavesAControlThatCannotKeepIt)
{
    a->set_visible(false);
    EXPECT_TRUE(b->is_focused());
    b->set_enabled(false);
    EXPECT_TRUE(c->is_focused());
    // Now a is hidden, b disabled and c unwilling, so no candidate is left and the form has no
    // focused control. The first one that can take the focus again, here a, gets it without being
    // asked.
    c->set_want_focus(false);
    EXPECT_EQ(form->focus_control(), nullptr);
    a->set_visible(true);
    EXPECT_TRUE(a->is_focused());
}

TEST_F(ContainerTest, ATapGoesToTheTopmostControlAndADisabledOneShieldsTheRest)
{
    // Two controls lie under each point: a and b at 35, b and c at 65. Only the upper one may hear
    // of the tap.
    handheld.tap({35, 5});
    handheld.tap({65, 5});
    EXPECT_THAT(take(), ElementsAre("a down 35,5", "a up 35,5", "c down 65,5", "c up 65,5"));
    EXPECT_THAT(form->take_events(), ElementsAre("click a", "click c"));
    EXPECT_TRUE(c->is_focused());

    // The disabled c still covers b at 65, so the tap is lost instead of falling through. The
    // point 100 is the first one to the right of c and hits no control.
    c->set_enabled(false);
    handheld.tap({65, 5});
    handheld.tap({100, 5});
    EXPECT_THAT(take(), IsEmpty());
    EXPECT_EQ(form->hover_control(), nullptr);

    // Unlike a disabled control, a hidden one does not shield what lies below it.
    a->set_visible(false);
    handheld.tap({35, 5});
    EXPECT_THAT(take(), Contains("b down 35,5"));
}

TEST_F(ContainerTest, EveryPressGetsExactlyOneRelease)
{
    // The release happens over c but belongs to b, which got the press.
    handheld.drag({50, 5}, {90, 5});
    EXPECT_THAT(take(), ElementsAre("b down 50,5", "b up 90,5"));

    handheld.double_tap({50, 5});
    EXPECT_THAT(take(),
                ElementsAre("b down 50,5", "b up 50,5", "b down 50,5 double", "b up 50,5 double"));

    // When the capture is lost, the control gets its release at once, at a point outside of every
    // control. The real release that follows must not be reported again.
    handheld.stylus_down({50, 5});
    platform::ReleaseCapture();
    handheld.stylus_up({50, 5});
    EXPECT_THAT(take(), ElementsAre("b down 50,5", "b up -1,-1"));

    // Disabling the form releases all three buttons at the last known point, 50,5, whether they
    // were down or not. The stylus leaves the screen at 55,5 later, and nobody hears of it.
    handheld.stylus_down({50, 5});
    form->set_enabled(false);
    handheld.stylus_up({55, 5});
    EXPECT_THAT(take(),
                ElementsAre("b down 50,5", "b up 50,5", "b middle up 50,5", "b context up 50,5"));
}

TEST_F(ContainerTest, TapAndHoldIsTheContextButtonWhereGesturesAreOn)
{
    handheld.hold({5, 5});
    EXPECT_THAT(take(), ElementsAre("a context down 5,5", "a context up 5,5"));
    // Only a has Gestures set, so for b a long press remains an ordinary one.
    handheld.hold({50, 5});
    EXPECT_THAT(take(), ElementsAre("b down 50,5", "b up 50,5"));
}

TEST_F(ContainerTest, TheCaptureLastsUntilAllButtonsAreUp)
{
    form->on_pointer_down({5, 5}, false);
    // This point lies over c, but a holds the capture since the first button went down. Only when
    // both buttons are up does a press at the same point reach c.
    form->on_context_down({90, 5}, false);
    form->on_pointer_up({90, 5}, false);
    form->on_context_up({90, 5}, false);
    form->on_pointer_down({90, 5}, false);
    EXPECT_THAT(take(), ElementsAre("a down 5,5", "a context down 90,5", "a up 90,5",
                                    "a context up 90,5", "c down 90,5"));
}

TEST_F(ContainerTest, TheControlUnderThePointerIsHighlightedAndSetsTheCursor)
{
    handheld.stylus_move({50, 5});
    EXPECT_TRUE(b->is_highlighted());
    EXPECT_EQ(platform::GetCursor(), platform::SystemCursor::Hand);
    {
        const WaitCursor busy;
        EXPECT_EQ(platform::GetCursor(), platform::SystemCursor::Wait);
    }
    EXPECT_EQ(platform::GetCursor(), platform::SystemCursor::Hand);
    // The controls are 40 high, so y = 40 is the first row below b.
    handheld.stylus_move({50, 40});
    EXPECT_FALSE(b->is_highlighted());
    EXPECT_EQ(platform::GetCursor(), platform::SystemCursor::Arrow);
}

TEST_F(ContainerTest, OnlyStretchingChildrenRaiseTheMinimumSize)
{
    struct Greedy : Control {
        using Control::Control;
        Size min_size() const override { return {70, 70}; }
    };
    // Names are unique within a form, so the probe has to leave before another control can be
    // called c.
    c.reset();
    const Greedy stretching(*form, u"c");
    // The width grows by what c lacks: 200 + (70 - 40) = 230. In height c is not anchored to both
    // sides, so its minimum of 70 does not count there.
    EXPECT_EQ(form->min_size(), (Size{230, 100}));
}

TEST_F(ContainerTest, KindsShareAnEmptyNameButMembersMayNotShareTheirs)
{
    const Control first(*form, u"Loose", ControlMode::Kind);
    const Control second(*form, u"Loose", ControlMode::Kind);
    EXPECT_EQ(second.rect(), Rect::at({150, 0}, {10, 10}));
    EXPECT_EQ(second.name(), u"");
    platform::switch_off(); // Or the report would wait for the user.
    EXPECT_EXIT(make(u"a"), testing::ExitedWithCode(EXIT_FAILURE),
                "control with id \\{a\\} already exists in container");
}

TEST_F(ContainerTest, ANewSkinKeepsTheFlagsItLeavesOutButNotThePositions)
{
    // The new skin says nothing about visibility, so b stays hidden. The position of c is left out
    // too, but falls back to the origin.
    b->set_visible(false);
    handheld.load_skin(R"(
        <form name="Main" Size="200, 100" StartPosition="4">
          <control name="a" Size="10, 10" ZOrder="-1"/>
          <control name="b" Size="10, 10"/>
          <control name="c" Size="20, 20"/>
        </form>)");
    EXPECT_FALSE(b->is_visible());
    EXPECT_EQ(c->rect(), Rect::at({}, {20, 20}));
    // All three now lie at the origin. ZOrder puts a below and b is hidden, which leaves c to be
    // clicked.
    handheld.tap({5, 5});
    EXPECT_THAT(form->take_events(), ElementsAre("click c"));
}

TEST_F(ContainerTest, ASecondTimerReplacesTheFirstAndReachesOnlyItsControl)
{
    // If this timer survived the next call, it would fire well before the 20 milliseconds of b and
    // show up in the events.
    a->start_timer(0.001);
    a->start_timer(3600);
    b->start_timer(0.02);
    b->on_event = [&](auto) { b->stop_timer(); };
    EXPECT_TRUE(handheld.run_until([&] { return !events.empty(); }));
    EXPECT_THAT(events, ElementsAre("b timer"));
}

/// The parameter is the event of control "a" whose handler does the destroying. A use after that
/// shows under the address sanitizer.
struct DestructionTest : ContainerTest, testing::WithParamInterface<std::string> {
    // Goes through input that causes every event in the parameter list, so one call serves all of
    // them. The input goes on after the destruction, to show that nothing still refers to what is
    // gone.
    void provoke(const std::function<void()>& destroy)
    {
        a->on_event = [&](const std::string& event) {
            if (event.starts_with(GetParam()))
                destroy();
        };
        handheld.tap({5, 5});
        handheld.hold({5, 5});
        handheld.type(u"x");
        // Still there only if none of the input events was the chosen one, which leaves the timer.
        if (a) {
            a->start_timer(0.001);
            EXPECT_TRUE(handheld.run_until([&] { return !a; }));
        }
    }
};

TEST_P(DestructionTest, AHandlerMayDestroyControls)
{
    provoke([&] {
        a.reset();
        b.reset();
    });
    // Drops what was noted during the input, so that only the tap on the surviving control counts.
    form->take_events();
    handheld.tap(*c);
    EXPECT_THAT(form->take_events(), ElementsAre("click c"));
}

TEST_P(DestructionTest, AHandlerMayDestroyTheForm)
{
    provoke([&] { destroy_all(); });
    EXPECT_THAT(Form::all_forms(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(, DestructionTest,
                         testing::Values("down", "up", "context down", "context up", "text", "key",
                                         "timer"));

} // namespace
