/*
 * Checks the window system by what a few windows hear, paint and show on a screen of 200 by 200. A
 * test opens its windows, acts on them and compares the records that the fixture kept. Calls to
 * `heard` or `painted` whose result is dropped clear away what the set-up caused, so that the next
 * check sees the step under test alone.
 */
#include "probe.h"

namespace platform {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

using Windows = Probe;

TEST_F(Windows, ActivationAndFocusGoToADialogAndComeBack)
{
    const WindowHandle form = open("form", {});
    open("bar", {.rect = Rect{0, 0, 200, 20}, .layer = Layer::Topmost});
    // The topmost bar opened later, yet it takes neither activation nor focus from the form.
    EXPECT_THAT(heard(), ElementsAre("form activate", "form focus"));

    const WindowHandle dialog = open("dialog", {.rect = middle, .parent = form});
    const WindowHandle edit = open("edit", {.rect = whole, .parent = dialog, .is_child = true});
    SetFocus(edit);
    // The form is behind its dialog now, so this request must change nothing: the last thing heard
    // is the edit's focus.
    SetFocus(form);
    EXPECT_THAT(heard(), ElementsAre("form deactivate", "dialog activate", "form unfocus",
                                     "dialog focus", "dialog unfocus", "edit focus"));

    ShowWindow(edit, false);
    EXPECT_EQ(GetFocus(), dialog);
    // Hiding the edit moved the focus, and those messages don't belong to the check of the
    // destruction below.
    heard();
    DestroyWindow(dialog);
    // Activation and focus are back with the form before the dialog hears of its end, and the
    // parent hears of it before its child.
    EXPECT_THAT(heard(), ElementsAre("dialog deactivate", "form activate", "dialog unfocus",
                                     "form focus", "dialog destroy", "edit destroy"));
    EXPECT_FALSE(IsWindow(edit));
}

TEST_F(Windows, OwnedAndTopmostWindowsStayInFront)
{
    const WindowHandle bar = open("bar", {.layer = Layer::Topmost});
    const WindowHandle form = open("form", {});
    const WindowHandle dialog = open("dialog", {.parent = form});
    const WindowHandle other = open("other", {});
    const WindowHandle home = open("home", {.layer = Layer::Backdrop});

    // The form lies behind `other` here. Raising it must bring its dialog along in front of it,
    // but not pass the topmost bar.
    SetForegroundWindow(form);
    EXPECT_THAT(EnumWindows(), ElementsAre(bar, dialog, form, other, home));
    EXPECT_EQ(GetForegroundWindow(), form);
}

TEST_F(Windows, AWindowLearnsItsSizeEvenIfItIsTheOneItWasMadeWith)
{
    const WindowHandle form = open("form", {});
    heard();
    // The size stays as it was, but the form has not been told one yet. The next move changes only
    // the place and so adds no message.
    MoveWindow(form, whole);
    MoveWindow(form, whole.moved({5, 5}));
    MoveWindow(form, middle);
    EXPECT_THAT(heard(), ElementsAre("form size 200", "form size 100"));
}

TEST_F(Windows, AChangeRepaintsItsOwnRectangleOnly)
{
    const WindowHandle form = open("form", {});
    const WindowHandle dialog = open("dialog", {.rect = middle, .parent = form}, red);
    painted();

    InvalidateRect(dialog, {10, 10, 20, 20});
    // The rectangle reaches to 300, past the form's edge, so the paint is cut to 200.
    InvalidateRect(form, {0, 190, 10, 300});
    EXPECT_THAT(painted(), ElementsAre(Pair("dialog", Rect{10, 10, 20, 20}),
                                       Pair("form", Rect{0, 190, 10, 200})));
    // Painting has used up the invalid areas, so a second look finds nothing left to paint.
    EXPECT_THAT(painted(), IsEmpty());

    // The corner from 50 to 60 lies under the dialog, and the form's repaint must not show through
    // there.
    InvalidateRect(form, {40, 40, 60, 60});
    EXPECT_EQ(seen_at({50, 50}), red);
    EXPECT_EQ(seen_at({49, 49}), white);
    painted();

    ShowWindow(dialog, false);
    EXPECT_THAT(painted(), ElementsAre(Pair("form", middle)));
}

TEST_F(Windows, AChildIsCutToItsParentAndATranslucentWindowDoesNotBuildUp)
{
    open("form", {});
    const WindowHandle dialog = open("dialog", {.rect = middle});
    // The edit starts at 90 within the dialog, which is 140 on the screen, and would run far past
    // the dialog's right edge at 150. Column 149 is therefore the last red one.
    open("edit", {.rect = Rect{90, 0, 500, 10}, .parent = dialog, .is_child = true}, red);
    EXPECT_EQ(seen_at({149, 50}), red);
    EXPECT_EQ(seen_at({150, 50}), white);

    const WindowHandle shade = open("shade", {.is_translucent = true}, black);
    const Color shaded = seen_at({0, 0});
    EXPECT_NEAR(shaded.red, 127, 1);
    // The repaint must start again from the white beneath. Shading the shaded pixel once more
    // would bring 127 down to about 63.
    InvalidateRect(shade);
    EXPECT_EQ(seen_at({0, 0}), shaded);
}

TEST_F(Windows, AWindowMayDestroyItselfInAnyMessage)
{
    using enum MessageId;
    for (const MessageId fatal : {Activate, SetFocus, Size, Paint, LButtonDown, CaptureChanged,
                                  Deactivate, KillFocus, Destroy}) {
        const WindowHandle window = open("doomed", {}, white, [fatal](const Message& message) {
            if (message.id == fatal)
                DestroyWindow(message.window);
        });
        // The window may already be gone at this point, depending on `fatal`, so this call and
        // those after it must cope with a handle that no longer names a window.
        MoveWindow(window, middle);
        SetCapture(window);
        tap({60, 60});
        run_until_idle();
        MinimizeWindow(window);
        // This ends the windows that are still there, and sends the destroy message in which the
        // last round destroys the window again.
        DestroyWindow(window);

        EXPECT_THAT(EnumWindows(), IsEmpty());
        EXPECT_THAT((std::vector{GetForegroundWindow(), GetFocus(), GetCapture()}),
                    testing::Each(no_window));
    }
}

TEST_F(Windows, ThePressThatEndsMinimisingDoesNothingElse)
{
    const WindowHandle form = open("form", {}, red);
    // The plus turns each lambda into a plain function pointer, which gives both the one type that
    // the list needs.
    for (const auto& press : {+[] { tap({9, 9}); }, +[] { press_key(VirtualKey::Return); }}) {
        MinimizeWindow(form);
        EXPECT_NE(seen_at({9, 9}), red);
        EXPECT_TRUE(IsWindowVisible(form));
        heard();

        press();
        // The form hears of no tap or key, only that it is active again.
        EXPECT_THAT(heard(), ElementsAre("form activate", "form focus"));
        EXPECT_EQ(seen_at({9, 9}), red);
    }
}

TEST_F(Windows, AScreenThatIsOffIsBlackUntilAPress)
{
    open("form", {}, red);
    set_screen_power(false);
    // Moving the stylus is not a press, so the screen has to stay black.
    stylus_move({1, 1});
    EXPECT_EQ(seen_at({9, 9}), black);
    press_key(VirtualKey::SoftLeft);
    EXPECT_EQ(seen_at({9, 9}), red);
}

} // namespace
} // namespace platform
