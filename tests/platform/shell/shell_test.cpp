/*
 * Works the shell's menus, bars and message boxes as a user would, by keys, stylus and caption,
 * and looks at the screen and at the messages that reach the program. A menu or box runs a loop of
 * its own and returns when it closes, so the input is queued beforehand as steps, which
 * `when_idle` runs inside that loop. `Rig` sets up the device, the shell and a window that notes
 * its input in `events`. Positions are mostly found by colour in a screenshot, taken when the step
 * runs.
 */
#include "platform/shell/menu.h"
#include "platform/shell/message_box.h"
#include "platform/shell/shell.h"
#include "platform/shell/shell_calls.h"
#include "platform/shell/views/menu_overlay.h"
#include "platform/shell/views/theme.h"
#include "platform/shell/work_area.h"
#include "platform/text/unicode.h"
#include "platform/windows/input.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/screen.h"
#include "platform/windows/shell_hooks.h"
#include "platform/windows/window_system.h"
#include "support/scratch_device.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace platform;
using enum VirtualKey;
using Step = std::function<void()>;
using Steps = std::vector<Step>;
using Events = std::vector<std::string>;

// Presses nothing yet: the keys are copied into a step, which presses them one after the other
// when it runs.
Step keys(const std::vector<VirtualKey>& pressed)
{
    return [pressed] {
        for (const VirtualKey key : pressed)
            press_key(key);
    };
}

Step choose(std::u16string_view caption, bool is_there = true)
{
    // Captures the view and not the text, so the caption has to outlive the step, as a literal
    // does.
    return [=] { EXPECT_EQ(shell_hooks().choose(caption), is_there) << to_utf8(caption); };
}

/// The bounds of the pixels of one colour in `area` of the screen.
Rect where_is(Color color, const Rect& area = work_area())
{
    // One screenshot serves the whole search. A colour that occurs nowhere gives an empty
    // rectangle, one that occurs in two places a rectangle around both.
    const Bitmap screen = screenshot();
    Rect found;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (Color::rgb(screen.at({x, y})) == color)
                found = found.united({x, y, x + 1, y + 1});
        }
    }
    return found;
}

/// On the first row that the open menu shows, if it scrolls: just below its upper arrow.
Point near_top_of_menu()
{
    const Rect card = where_is(theme::raised);
    return {card.center().x, card.top + theme::px(20)};
}

/// Taps the row that is `rows` below the highlighted one.
Step tap_row(int rows)
{
    return [rows] {
        // Measured when the step runs, so it follows the highlight that earlier steps have moved.
        // Greyed rows count as well: from "Play", 3 rows down is "Tom". A negative number goes up.
        const Rect highlight = where_is(theme::selection);
        tap(highlight.center() + Point{0, rows * highlight.height()});
    };
}

// Has a case of each kind: greyed, with a sub-menu, with a mnemonic and with a shortcut behind a
// tab. Captions are compared as shown, so `&&` stands for one ampersand, an `&` before a space for
// itself, and the last entry is just "Exit".
const Menu nested_menu{
    {.text = u"Play", .command = 1},
    {.text = u"Paste", .command = 2, .enabled = false},
    {.text = u"Format", .sub_menu = {{u"Low", 3}, {u"High", 4}}},
    {.text = u"Tom & Jerry && co", .command = 5},
    {.text = u"E&xit\tAlt+F4", .command = 6},
};

// Entry n has command n. 40 rows are more than the screens used here can show, so the menu
// scrolls.
Menu long_menu()
{
    Menu menu;
    for (int number = 1; number <= 40; ++number)
        menu.push_back({from_utf8("Entry " + std::to_string(number)), number});
    return menu;
}

/// A device whose one window is white and notes the input that reaches it.
struct Rig {
    // The window is opened in the body, when the device, window system and shell exist. They are
    // members in that order, and are taken down in the reverse one.
    explicit Rig(const std::string& model = "pocketpc", const std::string& screen = "240x320")
        : scratch({{"QUILLORY_MODEL", model}, {"QUILLORY_SCREEN", screen}})
    {
        window = open_window();
    }

    WindowHandle open_window(WindowHandle owner = no_window)
    {
        // Holds `this`, so a Rig must stay where it was made. Owned windows share the procedure,
        // and their input lands in the same `events`.
        const auto procedure = [this](const Message& message) {
            note(message);
            return 0;
        };
        // A window with an owner is a dialog here and gets no system menu, which decides what the
        // title bar offers.
        return CreateWindow(
            {.procedure = procedure},
            {.parent = owner, .is_visible = true, .has_system_menu = owner == no_window});
    }

    void note(const Message& message)
    {
        static const std::map<MessageId, std::string> names{
            {MessageId::KeyDown, "down"},        {MessageId::KeyUp, "up"},
            {MessageId::HotKeyDown, "hot down"}, {MessageId::HotKeyUp, "hot up"},
            {MessageId::LButtonDown, "touch"},   {MessageId::LButtonUp, "lift"},
            {MessageId::Close, "close"},
        };
        // Painted white, so that the colours of the theme that `where_is` looks for do not come
        // from this window.
        if (message.id == MessageId::Paint)
            FillRect(BeginPaint(message.window), GetClientRect(message.window), white);
        else if (message.id == MessageId::InitMenuPopup)
            *message.pointer<Menu>() = nested_menu;
        else if (message.id == MessageId::Command)
            events.push_back("command " + std::to_string(message.number));
        else if (message.id >= MessageId::User)
            events.push_back(std::string(shell.overlay() ? "under the shell's loop: " : "") +
                             "user " + std::to_string(message.number));
        else if (names.contains(message.id))
            events.push_back(names.at(message.id));
    }

    /// Calls `modal`, and takes the steps inside it. It must have returned after the last one.
    static void during(const Step& modal, const Steps& steps)
    {
        bool has_returned = false;
        // Queued before `modal` is called, since that does not return until the steps have closed
        // it.
        for (const Step& step : steps)
            when_idle(step);
        // Runs after the last step. If the menu or box is still open then, switching the device
        // off closes it, so the test fails instead of hanging.
        when_idle([&has_returned] {
            if (!has_returned) {
                ADD_FAILURE() << "Still open";
                switch_off();
            }
        });
        modal();
        has_returned = true;
        // Runs what is still queued, the check above at least. It holds a reference to
        // `has_returned` and must not outlast this function.
        run_until_idle();
    }

    int track(const Menu& menu, const Steps& steps, Point point = {20, 60}) const
    {
        // Differs from 0, which means that nothing was chosen.
        int command = -1;
        during([&] { command = TrackPopupMenuEx(menu, point, {}, window); }, steps);
        return command;
    }

    /// The same, with time for the mouse to come to rest after each step.
    int track_slowly(const Menu& menu, const Steps& steps) const
    {
        auto next = steps.begin();
        const auto on_tick = [&](const Message& message) {
            if (message.id != MessageId::Timer)
                return 0;
            // One tick takes one step. The timer is stopped first and started again once the
            // step's effects are dealt with; when no steps are left, the menu is closed.
            KillTimer(message.window, 1);
            next != steps.end() ? (*next++)() : EndMenu(window);
            // Started after any timer that the step brings about, so it is due after that too.
            when_idle([clock = message.window] { SetTimer(clock, 1, MenuOverlay::rest_time); });
            return 0;
        };
        const WindowHandle clock = CreateWindow({.procedure = on_tick}, {});
        SetTimer(clock, 1, MenuOverlay::rest_time);
        const int command = TrackPopupMenuEx(menu, {20, 60}, {}, window);
        // Runs a restart of the timer that may still be queued, before the window that it belongs
        // to is destroyed.
        run_until_idle();
        DestroyWindow(clock);
        return command;
    }

    /// What reached the windows through the steps.
    Events run(const Steps& steps)
    {
        events.clear();
        for (const Step& step : steps)
            when_idle(step);
        // Comes after the steps. A menu or box left open would also take the input of the next
        // run, so it is reported and closed.
        when_idle([this] {
            if (shell.overlay()) {
                ADD_FAILURE() << "Still open";
                switch_off();
            }
        });
        run_until_idle();
        return events;
    }

    test::ScratchDevice scratch;
    WindowSystem window_system;
    Shell shell;
    WindowHandle window = no_window;
    Events events;
};

TEST(PopupMenu, IsWorkedByKeysStylusAndCaptionWithoutTheOwnerNoticing)
{
    const Step tap_outside = [] { tap({230, 280}); };
    // Steps and the command they lead to. In "down skips the greyed", Down goes from "Play" to
    // "Format", Right opens its sub-menu at "Low", the next Down reaches "High", and Return gives
    // 4. After a slide off or a tap on the greyed entry the menu is still open, so a tap outside
    // has to close it.
    const std::vector<std::tuple<std::string, Steps, int>> cases{
        {"the first is highlighted", {keys({Return})}, 1},
        {"down skips the greyed", {keys({Down, Right, Down, Return})}, 4},
        {"up wraps", {keys({Up, Return})}, 6},
        {"home and end", {keys({End, Home, Space})}, 1},
        {"right chooses nothing", {keys({Right, Escape})}, 0},
        {"left leaves a sub-menu", {keys({Down, Return, Left, Left, Down, Return})}, 5},
        {"so does back", {keys({Down, Return, Escape, Up, Return})}, 1},
        {"a soft key closes all", {keys({Down, Return, SoftRight})}, 0},
        {"mnemonic in any case", {[] { type_text(u"qX"); }}, 6},
        {"tap", {tap_row(3)}, 5},
        {"tap in a sub-menu", {tap_row(2), tap_row(1)}, 4},
        {"tap on the greyed", {tap_row(1), tap_outside}, 0},
        {"slide off",
         {[] {
              drag(where_is(theme::selection).center(), {230, 280});
          },
          tap_outside},
         0},
        {"caption", {choose(u"Paste", false), choose(u"Low", false), choose(u"Exit")}, 6},
        {"caption in a sub-menu", {choose(u"Format"), choose(u"High")}, 4},
        {"caption behind a sub-menu", {choose(u"Format"), choose(u"Tom & Jerry & co")}, 5},
    };
    Rig rig;
    for (const auto& [name, steps, command] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(rig.track(nested_menu, steps), command);
        // Also shows that the menu was open up to the last step, as later input would have reached
        // the window.
        EXPECT_EQ(rig.events, Events{});
    }
}

TEST(PopupMenu, AKeyThatIsHeldSinceBeforeItOpenedChoosesNothing)
{
    Rig rig;
    // Goes to the window, before there is a menu. The press inside the menu is then a repeat of
    // it; had that chosen "Play", the result would be 1 and not 6.
    rig.run({[] { key_down(Return); }});
    const Step repeat_and_lift = [] { press_key(Return); };
    EXPECT_EQ(rig.track(nested_menu, {repeat_and_lift, keys({Up, Return})}), 6);
}

TEST(PopupMenu, TheSecondHalfOfTheDoubleClickThatOpenedItChoosesNothing)
{
    Rig rig;
    // The menu opens at {20, 60}, which puts its first row under this point.
    constexpr Point on_first_row{60, 75};
    rig.run({[=] { tap(on_first_row); }});
    const Step second_click = [=] {
        stylus_down(on_first_row, Press::SecondTap);
        stylus_up(on_first_row);
    };
    EXPECT_EQ(rig.track(nested_menu, {second_click, [=] { tap(on_first_row); }}), 1);
    // The result above would be 1 even if the second click had chosen the row. With Escape after
    // it, it has to be 0.
    EXPECT_EQ(rig.track(nested_menu, {second_click, keys({Escape})}), 0);
}

TEST(PopupMenu, SubMenusFollowTheRestingMouseUnlessTheyWouldBeInItsWay)
{
    const auto move_to_row = [](int row) -> Step {
        // Rows are 22 pixels high and the middle of the first is near 75, so row 2, "Format", is
        // met at 119.
        return [row] { stylus_move({60, 75 + 22 * row}); };
    };
    Rig rig("pocketpc", "320x240");
    // The resting mouse has opened the sub-menu, so Down goes from "Low" to "High". In the next
    // case the mouse rests on "Tom" afterwards, which closes the sub-menu again.
    EXPECT_EQ(rig.track_slowly(nested_menu, {move_to_row(2), keys({Down, Return})}), 4);
    EXPECT_EQ(rig.track_slowly(nested_menu, {move_to_row(2), move_to_row(3), keys({Return})}), 5);

    Menu wide = nested_menu;
    // Makes the sub-menu so wide that it would cover the mouse. It stays closed, and Down goes
    // from "Format" to "Tom" in the menu itself.
    wide[2].sub_menu[0].text.append(200, u'W');
    EXPECT_EQ(rig.track_slowly(wide, {move_to_row(2), keys({Down, Return})}), 5);
}

TEST(PopupMenu, ADragThatEndsOffTheScreenIsOver)
{
    Rig rig;
    // Ends at x = 400 on a screen 240 wide, so the lift happens outside. If the drag went on, the
    // hover after it would belong to it and not highlight the first row.
    const Step drag_off = [] { drag({60, 150}, {400, 150}); };
    const Step hover = [] { stylus_move(near_top_of_menu()); };
    EXPECT_EQ(rig.track(long_menu(), {drag_off, hover, keys({Return})}), 1);
}

TEST(HeldKey, RepeatsUnlessItIsReturnOrHasWokenTheDevice)
{
    Rig rig;
    const auto hold_down = [](VirtualKey key) -> Step {
        return [key] {
            // Pressed twice and lifted once, as a held key reports itself: the second press is the
            // repeat.
            key_down(key);
            press_key(key);
        };
    };
    EXPECT_EQ(rig.run({hold_down(Space)}), (Events{"down", "down", "up"}));
    EXPECT_EQ(rig.run({hold_down(Return)}), (Events{"down", "up"}));
    // Going back minimises the program, and the key that wakes the device is kept from it, repeat
    // and lift included. The line after this shows that the next press arrives again.
    EXPECT_EQ(rig.run({SHNavigateBack, hold_down(Return)}), Events{});
    EXPECT_EQ(rig.run({keys({Return})}), (Events{"down", "up"}));
}

TEST(PopupMenu, StaysInTheWorkAreaScrollsAndLeavesNoTraceOnEveryScreen)
{
    const std::vector<std::pair<std::string, std::string>> devices{
        {"pocketpc", "240x320"},   {"pocketpc", "320x240"},       {"pocketpc2003", "240x240"},
        {"pocketpc", "480x640"},   {"pocketpc2003", "640x480"},   {"smartphone", "176x220"},
        {"smartphone", "240x320"}, {"smartphone2003", "176x128"},
    };
    for (const auto& [model, screen] : devices) {
        SCOPED_TRACE(screen);
        Rig rig(model, screen);
        // Lets the window and bars be painted, so that `before` is a finished screen to compare
        // with at the end.
        run_until_idle();
        const Bitmap before = screenshot();
        // The far corner, where a menu opened at this point would lie wholly outside unless it is
        // moved.
        const Point corner{work_area().right, work_area().bottom};
        Menu wide = long_menu();
        // Wider than the screens, so the width has to be limited as well as the height.
        wide[1].text.append(200, u'W');
        const auto track = [&](const Steps& steps) { return rig.track(wide, steps, corner); };

        const Step is_inside = [&] {
            // Searches the whole screen, as the default area would hide just those pixels that
            // stick out.
            const Rect card = where_is(theme::raised, before.bounds());
            EXPECT_EQ(card.intersected(work_area()), card);
        };
        const Step tap_down_arrow = [] {
            const Rect card = where_is(theme::raised);
            tap({card.center().x, card.bottom - 3});
        };
        const Step drag_up = [] { drag(work_area().center(), {work_area().center().x, 0}); };
        const Step tap_near_top = [] { tap(near_top_of_menu()); };
        EXPECT_EQ(track({is_inside, tap_near_top}), 1);
        // Up wraps from the first entry to entry 40 and scrolls there; the row above it is 39.
        EXPECT_EQ(track({keys({Up}), tap_row(-1)}), 39);
        EXPECT_GT(track({tap_down_arrow, tap_near_top}), 2);
        EXPECT_GT(track({drag_up, tap_near_top}), 2);
        // Found by its caption, though it is not in view when the menu opens.
        EXPECT_EQ(track({choose(u"Entry 33")}), 33);
        EXPECT_TRUE(screenshot() == before);
    }
}

TEST(PopupMenu, ScrollsByWholeRowsAndShowsNoneCutOffAtItsEnds)
{
    Menu menu = long_menu();
    // Separators after rows 2, 9, 16 and so on make the distances between rows uneven, so a
    // multiple of the row height is not enough to find where one begins.
    for (size_t row = 2; row < menu.size(); row += 7)
        menu[row].separator_after = true;
    const size_t last = menu.size() - 1;
    for (const auto& [model, screen] : std::vector<std::pair<std::string, std::string>>{
             {"pocketpc2003", "640x480"}, {"pocketpc", "240x240"}, {"smartphone", "240x320"}}) {
        SCOPED_TRACE(screen);
        const Rig rig(model, screen);
        MenuPane pane(menu);
        pane.place_at({}, {});
        ASSERT_TRUE(pane.can_scroll());
        // Between the two arrows.
        const Rect rows = pane.rect().inset(0, pane.row_rect(0).top - pane.rect().top);
        // The part of a row that can be seen: empty if it is scrolled away, smaller than the row
        // if it is cut off.
        const auto shown = [&](size_t row) { return pane.row_rect(row).intersected(rows); };
        const auto top_row = [&] {
            size_t row = 0;
            while (shown(row).is_empty())
                ++row;
            return row;
        };
        const auto cut_off = [&] {
            std::vector<size_t> cut;
            for (size_t row = 0; row <= last; ++row) {
                if (!shown(row).is_empty() && shown(row) != pane.row_rect(row))
                    cut.push_back(row);
            }
            return cut;
        };

        EXPECT_EQ(cut_off(), std::vector<size_t>{}) << "at the top";
        pane.go_to(last);
        EXPECT_EQ(cut_off(), std::vector<size_t>{}) << "at the bottom";
        EXPECT_EQ(shown(last), pane.row_rect(last));

        // The pane stands at its last row, so this is as far as it scrolls. The offsets below
        // begin before the top and run beyond this end.
        const int bottom_end = pane.scroll();
        const int row_height = pane.row_rect(0).height();
        for (int offset = -10; offset < bottom_end + 10; offset += 3) {
            pane.scroll_to(offset);
            // The pane moves to the start of a row near the offset, less than one row away from
            // what was asked for.
            EXPECT_EQ(pane.row_rect(top_row()).top, rows.top) << offset;
            EXPECT_LT(std::abs(pane.scroll() - offset), row_height) << offset;
        }
        pane.scroll_to(0);
        // First the arrow just below the rows, then the one just above. At the top the upper arrow
        // has nowhere to go, so the order matters.
        for (const Point arrow : {Point{rows.left, rows.bottom}, Point{rows.left, rows.top - 1}}) {
            const size_t top_before = top_row();
            pane.tap_arrow(arrow);
            EXPECT_EQ(pane.row_rect(top_row()).top, rows.top);
            EXPECT_NE(top_row(), top_before);
        }
    }
}

TEST(PopupMenu, PaintingOnlyWhatChangedGivesTheSameScreenAsPaintingAll)
{
    Rig rig;
    Bitmap piecemeal;
    // 66 pixels are three rows of 22: from "Play", where Left and Up have led, to "Tom".
    const Step hover = [] { stylus_move(where_is(theme::selection).center() + Point{0, 66}); };
    const Step repaint = [&] {
        // Keeps what the small repaints have left, then has everything painted. `compare` is a
        // step of its own, because the painting happens between the two.
        piecemeal = screenshot();
        InvalidateRect(rig.window);
    };
    const Step compare = [&] { EXPECT_TRUE(screenshot() == piecemeal); };
    EXPECT_EQ(
        rig.track(nested_menu, {keys({Down, Right}), keys({Down}), repaint, compare, keys({Left}),
                                keys({Up}), hover, repaint, compare, keys({Return})}),
        5);
}

TEST(PopupMenu, ClosesWithNothingChosenWhenItsOwnerCanNoLongerTakeInput)
{
    const std::vector<std::pair<std::string, std::function<void(Rig&)>>> cases{
        {"hidden", [](Rig& rig) { ShowWindow(rig.window, false); }},
        {"disabled", [](Rig& rig) { EnableWindow(rig.window, false); }},
        {"destroyed", [](Rig& rig) { DestroyWindow(rig.window); }},
        {"covered", [](Rig& rig) { rig.open_window(rig.window); }},
        {"minimised", [](Rig&) { SHNavigateBack(); }},
        {"new bar", [](Rig& rig) { MenuBar::create(rig.window)->set_buttons({}); }},
        {"switched off", [](Rig&) { switch_off(); }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.first);
        // A new one for each case, as some of them destroy the window or switch the device off.
        Rig rig;
        // Opens the sub-menu first, so that two menus have to close.
        EXPECT_EQ(rig.track(nested_menu, {choose(u"Format"), [&] { each.second(rig); }}), 0);
        EXPECT_EQ(rig.shell.overlay(), nullptr);
    }
}

TEST(MenuBar, OffersItsButtonsToKeysStylusAndCaption)
{
    for (const std::string model : {"pocketpc", "pocketpc2003", "smartphone"}) {
        SCOPED_TRACE(model);
        Rig rig(model);
        const auto bar = MenuBar::create(rig.window);
        bar->set_buttons({{u"&Record", 100}, {.text = u"Menu", .command = 101, .has_menu = true}});
        // On "pocketpc2003" the second button lies further left than on the other two models.
        const Point second{model == "pocketpc2003" ? 90 : 180, 310};

        const Events record{"command 100"};
        EXPECT_EQ(rig.run({keys({SoftLeft})}), record);
        EXPECT_EQ(rig.run({[] { tap({20, 310}); }}), record);
        // The first caption opens the menu, and the button beside it can still be chosen by its
        // own.
        EXPECT_EQ(rig.run({choose(u"Menu"), choose(u"Record")}), record);
        // The menu comes from the window's answer to InitMenuPopup; Up wraps to "Exit", command 6.
        EXPECT_EQ(rig.run({keys({SoftRight, Up, Return})}), Events{"command 6"});
        EXPECT_EQ(rig.run({[&] { tap(second); }, choose(u"Play")}), Events{"command 1"});
        EXPECT_EQ(rig.run({[&] { drag({20, 310}, second); }}), Events{});

        // Record turns into Stop under the stylus.
        EXPECT_EQ(rig.run({[] {
                               stylus_down({20, 310});
                           },
                           [&] {
                               // The command stays 100, but the stylus went down on a button that
                               // is no longer there, so lifting it does nothing.
                               bar->set_buttons({{u"Stop", 100}});
                           },
                           [] {
                               stylus_up({20, 310});
                           }}),
                  Events{});
        bar->set_buttons({{.text = u"Stop", .command = 100, .enabled = false}});
        // The first button is greyed and there is no second, so neither soft key has anything to
        // send.
        EXPECT_EQ(rig.run({keys({SoftLeft, SoftRight}), choose(u"Stop", false)}), Events{});
    }
}

TEST(MenuBar, OnlyThatOfTheWindowInFrontGetsSoftKeysAndBack)
{
    Rig rig("smartphone");
    const auto bar = MenuBar::create(rig.window);
    bar->set_buttons({{u"Record", 100}});
    bar->override_back_key();

    const WindowHandle dialog = rig.open_window(rig.window);
    // The dialog has no bar yet. The soft key does not fall through to the owner's bar, and back
    // arrives as a plain key.
    EXPECT_EQ(rig.run({keys({SoftLeft, Escape})}), (Events{"down", "up"}));
    auto dialog_bar = MenuBar::create(dialog);
    dialog_bar->set_buttons({{u"Yes", 200}});
    EXPECT_EQ(rig.run({keys({SoftLeft}), choose(u"Record", false)}), Events{"command 200"});

    DestroyWindow(dialog);
    // The owner is in front again, and so is its bar, whose override turns back into hot key
    // messages.
    EXPECT_EQ(rig.run({keys({SoftLeft, Escape})}), (Events{"command 100", "hot down", "hot up"}));
}

TEST(TitleBar, ShowsTheCaptionAndOkOrCloseOfTheWindowInFront)
{
    const Step tap_corner = [] { tap({225, 12}); };
    // Ends before the corner that is tapped, so the button there is not taken for text of the
    // caption.
    const Rect title{0, 0, 200, 26};
    {
        Rig phone("smartphone");
        SHDoneButton(phone.window, true);
        EXPECT_EQ(phone.run({tap_corner}), Events{});
    }
    Rig rig;
    EXPECT_EQ(rig.run({tap_corner}), Events{"close"});
    EXPECT_TRUE(where_is(theme::text, title).is_empty());
    rig.run({[&] { SetWindowText(rig.window, u"Quillory"); }});
    EXPECT_FALSE(where_is(theme::text, title).is_empty());

    const WindowHandle dialog = rig.open_window(rig.window);
    // A window without a system menu has nothing in the corner until `SHDoneButton` gives it OK,
    // which sends command 1.
    EXPECT_EQ(rig.run({tap_corner}), Events{});
    SHDoneButton(dialog, true);
    EXPECT_EQ(rig.run({tap_corner}), Events{"command 1"});
    ShowWindow(dialog, false);
    EXPECT_EQ(rig.run({tap_corner}), Events{"close"});
}

TEST(MessageBox, KeepsAllInputFromTheProgramUntilItIsAnswered)
{
    Rig rig("smartphone", "176x220");
    const auto bar = MenuBar::create(rig.window);
    // The second button has the caption of the box's own. Choosing "OK" must answer the box and
    // not send command 101.
    bar->set_buttons({{u"Record", 100}, {u"OK", 101}});
    // 3000 letters without a space are far more than this screen holds, and the box must still be
    // answerable.
    const std::u16string endless = u"One\n\n" + std::u16string(3000, u'x');

    const Step tap_ok = [] { tap(where_is(theme::accent, screenshot().bounds()).center()); };
    for (const Step& answer : {keys({Return}), keys({Escape}), choose(u"OK"), tap_ok}) {
        // Four attempts to get past the box come before the answer: keys, a tap on the bar and the
        // caption of its button. `events` would show one that succeeded.
        Rig::during([&] { MessageBox(endless, u"Warning"); }, {keys({Down, SoftRight}),
                                                               [] {
                                                                   tap({2, 215});
                                                               },
                                                               choose(u"Record", false), answer});
    }
    EXPECT_EQ(rig.events, Events{});
}

TEST(MessageBox, ReplacesAnOpenMenuAndGoesWhenTheDeviceIsSwitchedOff)
{
    Rig rig;
    const Step warn = [] { MessageBox(u"Text", u"Warning"); };
    // The box opens from a step inside the menu's loop. "Play" can no longer be found, switching
    // off ends the box, and the menu returns 0.
    EXPECT_EQ(rig.track(nested_menu, {warn, choose(u"Play", false), switch_off}), 0);
    EXPECT_EQ(rig.shell.overlay(), nullptr);
}

TEST(ShellLoop, LeavesTheMessageThatEndsAModalLoopToThatLoop)
{
    constexpr MessageId end_of_modal = user_message(33);
    Rig rig;
    set_modal_end_message(end_of_modal);
    const auto post = [&rig](MessageId id, int number) -> Step {
        return
            [&rig, id, number] { PostMessage({.window = rig.window, .id = id, .number = number}); };
    };
    // The first message is handled while the menu is open. The second ends the shell's loop and is
    // left for the one outside, so it is noted without the prefix.
    const Steps ending{post(MessageId::User, 1), post(end_of_modal, 2)};
    const Events handled{"under the shell's loop: user 1", "user 2"};

    EXPECT_EQ(rig.track(nested_menu, ending), 0);
    EXPECT_EQ(rig.events, handled);
    rig.events.clear();
    // The same steps again with a message box, which has to hand the message on in the same way.
    Rig::during([] { MessageBox(u"Text", u"Warning"); }, ending);
    EXPECT_EQ(rig.events, handled);
}

TEST(MessageBox, GoesToStandardErrorWithoutAScreenAndFromOtherThreads)
{
    testing::internal::CaptureStderr();
    // There is no window system yet at this point, so there is nothing to show the box on.
    MessageBox(u"Early", u"Warning");
    const Rig rig;
    // Now there is a screen, but this thread is not the one that runs it. The join makes sure that
    // the line is written before the output is read.
    std::thread([] { MessageBox(u"Elsewhere", u"Warning"); }).join();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "quillory: Warning: Early\nquillory: Warning: Elsewhere\n");
}

} // namespace
