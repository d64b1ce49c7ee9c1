/*
 * Drives a grid with keys, stylus and scroll bars on a simulated device and checks its events, its
 * current row and the pixels on screen. Table supplies rows, columns and cell painting from plain
 * fields, and writes what the grid reports into a list of strings such as "click 1,3", column
 * before row. GridTest puts it on a form beside a second control that can take the focus. Tests
 * that change the fields call refresh before they use the grid again, and GridEditTest repeats the
 * in-place editing tests on two device models.
 */
#include "platform/windows/message_loop.h"
#include "support/handheld.h"
#include "support/recording_form.h"
#include "ui/controls/edit/control_edit.h"
#include "ui/controls/grid/control_grid.h"
#include "ui/controls/grid/grid_selection_strategy_single_row.h"
#include "ui/menus/popup_menu.h"

#include <gmock/gmock.h>

#include <set>

namespace skinner {
namespace {

using namespace test;
using platform::VirtualKey;
using testing::ElementsAre;
using testing::IsEmpty;

// The cells have the room from (10, 10) to (210, 110), less 10 for each bar that shows.
constexpr std::string_view skin = R"(
    <picture name="thumb" file="black" size="4, 4" border="1, 1, 1, 1"/>
    <kind name="Part" Normal.picture="yellow"/>
    <kind name="Thumb" Normal.picture="thumb"/>
    <kind name="Across" KindMin="Part" KindMax="Part" KindSpace="Part" KindTrack="Thumb"
          MinButtonSize="10" MaxButtonSize="10"/>
    <kind name="Down" like="Across" Vertical="1"/>
    <kind name="Editor" Normal.picture="yellow" Normal.font="9 0 0 0 Tahoma"
          Selection.picture="green" BorderMin="3, 2"/>
    <form name="Main" Size="220, 160" StartPosition="3" Background="black">
      <control name="grid" Position="5, 5" Size="210, 110" BorderMin="5, 5" Gestures="1"
               KindScroll="Down" KindHScroll="Across" ScrollWidth="10" ItemHeight="20"
               ItemNormal.picture="white" ItemSelection.picture="blue"
               ItemHighlight.picture="green"/>
      <control name="other" Position="5, 120" Size="50, 20" TabOrder="1"/>
    </form>)";

// A grid whose shape is set by public fields. The grid keeps a layout computed in refresh, so a
// change to rows, widths, header or is_flat needs a refresh after it.
class Table final : public ControlGrid, public GridSelectionStrategySingleRow {
public:
    explicit Table(Container& parent)
        : ControlGrid(parent, u"grid")
    {
        // The overrides below read fields of Table, which exist by the time this body runs; a
        // virtual call from the base constructor would not reach them.
        editor.set_visible(false);
        refresh();
    }

    int row_count() const override { return rows; }
    int column_count() const override { return static_cast<int>(widths.size()); }
    // A negative width is a weight: such columns share what the fixed ones leave. With {30, -1,
    // -1} and a vertical bar, 190 - 30 gives 80 to each.
    int column_width(int column) const override { return widths[column]; }
    int row_height(int row) const override { return is_flat ? 0 : ControlGrid::row_height(row); }
    int header_height() const override { return header; }
    // Makes the first 5 pixels of a row, x from 10 to 15, an area of its own that raises
    // on_leading_press instead of a click.
    int leading_width(int) const override { return 5; }

    void paint_cell(int, int row, Canvas& canvas, const Rect& cell, bool selected,
                    bool highlighted) override
    {
        // A set, because a row is painted once per column but should be counted once.
        painted.insert(row);
        // The style drawn shows the state on screen: white for a normal row, blue for a selected
        // and green for a highlighted one.
        get_item_style(selected, highlighted).picture.draw(canvas, cell);
    }
    void paint_header_cell(int, Canvas& canvas, const Rect& cell) override
    {
        canvas.fill_rect(cell, red);
    }

    // The base class goes first, so on_action runs just for an action key that the grid itself
    // didn't use up. The key is still reported as unhandled afterwards.
    bool on_key_down(KeyCode key) override
    {
        if (ControlGrid::on_key_down(key))
            return true;
        if (key == action_key())
            on_action();
        return false;
    }
    void on_item_click(Control&, const GridItemEvent& event) override { note("click", event); }
    void on_item_context_menu(Control&, const GridItemEvent& event) override
    {
        note("menu", event);
    }
    void on_leading_press(const GridItemEvent& event) override { note("leading", event); }
    void on_header_click(Control&, const GridHeaderEvent& event) override
    {
        events.push_back("header " + std::to_string(event.column));
    }
    void on_inplace_edit_done(Control&, const GridEditEvent& event) override
    {
        note(event.commit ? "commit" : "cancel", event);
        // Calls a copy, so a handler that assigns on_edit_done doesn't destroy the function it is
        // running in.
        if (const auto handler = on_edit_done)
            handler();
    }

    void note(const std::string& what, const auto& event)
    {
        events.push_back(what + " " + std::to_string(event.column) + "," +
                         std::to_string(event.row));
        // Decided at compile time, so that events without an offset can be noted by the same
        // function; they leave last_item as it was.
        if constexpr (requires { event.offset; })
            last_item = event;
    }
    // Empties the list as well, so each check sees what happened since the one before.
    Events take_events() { return std::exchange(events, {}); }

    int rows = 100'000;
    std::vector<int> widths{30, -1, -1};
    int header = 0;
    bool is_flat = false;
    std::function<void()> on_action = [this] { events.emplace_back("action"); };
    std::function<void()> on_edit_done;

    std::set<int> painted;
    Events events;
    GridItemEvent last_item;
    // Declared last and so destroyed first, while the event list, the handler and the base class
    // with its container still exist.
    ControlEdit editor{container(), u"Editor", ControlMode::Kind};
};

class GridTest : public testing::Test {
protected:
    explicit GridTest(const std::string& model = "pocketpc")
        : handheld(model)
    {
        // Runs once form, grid and other have been built, so the tests start from a settled
        // screen.
        handheld.settle();
    }

    std::set<int> rows_in_view()
    {
        // Forgets earlier paints and drops the back buffer, so that the rows in view have to be
        // painted again. Without the reset, rows that hadn't changed could be missing from the
        // result.
        grid.painted.clear();
        form.reset_back_buffer();
        handheld.settle();
        return grid.painted;
    }

    void set_rows(int rows)
    {
        grid.rows = rows;
        grid.refresh();
    }

    // The order matters: the form needs the device, and both controls need the form.
    Handheld handheld;
    RecordingForm form{handheld.load_skin(skin)};
    Table grid{form};
    Control other{form, u"other"};
};

TEST_F(GridTest, AHundredThousandRowsScrollByKeysAndOnlyThoseInViewArePainted)
{
    EXPECT_THAT(rows_in_view(), ElementsAre(0, 1, 2, 3, 4));
    // No row is current at first, so six presses reach row 5, one more than the five rows of 20
    // that fit into 100. The view therefore moves by one.
    for (int count = 0; count < 6; ++count)
        handheld.press(VirtualKey::Down);
    EXPECT_THAT(rows_in_view(), ElementsAre(1, 2, 3, 4, 5));
    // y = 100 lies in the fifth row in view, which is now row 5; y = 80 lies in row 4.
    EXPECT_EQ(handheld.color_at({50, 100}), blue);
    EXPECT_EQ(handheld.color_at({50, 80}), platform::white);

    handheld.press(VirtualKey::End);
    handheld.press(VirtualKey::PageUp);
    EXPECT_EQ(grid.current_row(), 99'998);
    EXPECT_THAT(rows_in_view(), ElementsAre(99'995, 99'996, 99'997, 99'998, 99'999));

    handheld.press(VirtualKey::Home);
    EXPECT_TRUE(grid.is_focused());
    // Up on the first row hands the focus to the other control and leaves the current row alone.
    handheld.press(VirtualKey::Up);
    EXPECT_TRUE(other.is_focused());
    EXPECT_EQ(grid.current_row(), 0);
}

TEST_F(GridTest, AHundredThousandRowsScrollByTheBar)
{
    // The lower button, from y = 100 to 110, scrolls one row. The tap at 80 hits the track below
    // the thumb and scrolls a page of five, so the view starts at row 6.
    handheld.tap({205, 105});
    handheld.tap({205, 80});
    EXPECT_THAT(rows_in_view(), ElementsAre(6, 7, 8, 9, 10));
    // Row 6 of 100,000 hardly moves the thumb, so it can still be grabbed at the top of the track,
    // just under the upper button. Dragging past the end stops at the last row.
    handheld.drag({205, 21}, {205, 150});
    handheld.tap({50, 100});
    EXPECT_THAT(grid.take_events(), ElementsAre("click 1,99999"));
}

TEST_F(GridTest, WeightedColumnsShareWhatTheFixedOnesLeave)
{
    grid.widths = {31, -1, -2, -1};
    set_rows(2);
    const auto width = [&](int column) { return grid.cell_size(column, 0).width; };
    // 200 - 31 leaves 169 for four parts: 42, 84 and, for the last column, the remaining 43, so no
    // pixel is lost to rounding.
    EXPECT_THAT((std::array{width(0), width(1), width(2), width(3)}), ElementsAre(31, 42, 84, 43));
    // x is 10 + 31 + 42, and y is 10 plus one row of 20.
    EXPECT_EQ(grid.cell_position(2, 1), (Point{83, 30}));
    EXPECT_FALSE(grid.v_scroll().is_visible() || grid.h_scroll().is_visible());

    grid.widths = {150, -1, 100, 300};
    grid.refresh();
    // The fixed widths add up to 550 and exceed the room of 200, so nothing is left for the
    // weighted column.
    EXPECT_EQ(width(1), 0);
    EXPECT_TRUE(grid.h_scroll().is_visible());
    grid.ensure_column_visible(2);
    // Column 2 covers 150 to 250 of the content. Scrolled by 50 to show its end, it starts at x =
    // 110, and row 1 at y = 30, hence the offset of 1, 5.
    handheld.tap({111, 35});
    EXPECT_THAT(grid.take_events(), ElementsAre("click 2,1"));
    EXPECT_EQ(grid.last_item.offset, (Point{1, 5}));
    grid.ensure_column_visible(3);
    // A column of 300 can't fit into 200, so its left edge is what gets shown.
    EXPECT_EQ(grid.cell_position(3, 0).x, 10);
}

TEST_F(GridTest, TheStylusSelectsRowsAndRaisesTheEventOfTheAreaItIsIn)
{
    grid.header = 15;
    set_rows(3);
    EXPECT_EQ(handheld.color_at({50, 24}), red);
    handheld.tap({50, 20});
    // Begins in the header, which ends at y = 25, and is released over row 0: this raises no event
    // for either.
    handheld.drag({50, 20}, {50, 30});
    handheld.tap({12, 30});
    // Below the last row a click is reported with the row count, here 3, as its row, and no row is
    // current afterwards.
    handheld.tap({50, 100});
    EXPECT_THAT(grid.take_events(), ElementsAre("header 1", "leading 0,0", "click 1,3"));
    EXPECT_EQ(grid.current_row(), -1);

    // The row under the stylus on release counts, not the one where it went down. Holding it down
    // instead selects the row and raises the menu without a click.
    handheld.drag({50, 30}, {150, 70});
    EXPECT_EQ(grid.current_row(), 2);
    handheld.hold({20, 50});
    EXPECT_EQ(grid.current_row(), 1);
    EXPECT_THAT(grid.take_events(), ElementsAre("click 2,2", "menu 0,1"));

    handheld.stylus_move({50, 30});
    EXPECT_EQ(handheld.color_at({50, 30}), green);
    handheld.press(VirtualKey::Down);
    EXPECT_EQ(handheld.color_at({50, 30}), platform::white);
}

TEST_F(GridTest, RowsWithoutHeightAreNeitherPaintedNorHit)
{
    grid.is_flat = true;
    grid.refresh();
    handheld.tap({50, 50});
    // No row can contain the point, so the click carries the row count, as it does below the last
    // row.
    EXPECT_THAT(grid.take_events(), ElementsAre("click 1,100000"));
    EXPECT_THAT(rows_in_view(), IsEmpty());
}

TEST_F(GridTest, APressThatIsCutShortByDisablingIsNoClick)
{
    const std::function<void(Point)> presses[] = {
        [&](Point point) { handheld.stylus_down(point); },
        [&](Point point) { form.on_context_down(point, false); },
    };
    for (const auto& press : presses) {
        press({50, 50});
        grid.set_enabled(false);
        // The release arrives while the grid is disabled, and enabling it again must not bring the
        // press back to life.
        handheld.stylus_up({50, 50});
        grid.set_enabled(true);
        EXPECT_THAT(grid.take_events(), IsEmpty());
    }
}

TEST_F(GridTest, AppsAndAHeldReturnAskForTheMenuOfTheCurrentRow)
{
    grid.set_current(1);
    handheld.press(VirtualKey::Apps);
    // A key points at no column, so the event carries -1 for it. The y of 40 is the middle of row
    // 1, which spans 30 to 50.
    EXPECT_THAT(grid.take_events(), ElementsAre("menu -1,1"));
    EXPECT_EQ(grid.last_item.position, (Point{48, 40}));

    handheld.key_down(VirtualKey::Return);
    // The action comes with the press itself; the menu follows while the key stays down, so the
    // test has to wait for a second event.
    ASSERT_TRUE(handheld.run_until([&] { return grid.events.size() > 1; }));
    EXPECT_THAT(grid.take_events(), ElementsAre("action", "menu -1,1"));
}

TEST_F(GridTest, TheSelectionFollowsItsRowWhenOthersComeAndGo)
{
    for (const auto& [before, after] : {std::pair{2, 2}, {3, -1}, {5, -1}, {6, 3}}) {
        grid.set_current(before);
        // The first number is the row before the gap and the second a count, so rows 3 to 5 go: 2
        // stays, 3 and 5 lose the selection, and 6 becomes 3.
        grid.on_rows_removed(2, 3);
        EXPECT_EQ(grid.current_row(), after);
    }
    // Inserting after row 3 leaves the selected row 3 in place. The insertion after row 2 moves it
    // to 4 and must report that once.
    grid.on_rows_inserted(3, 3);
    form.take_events();
    grid.on_rows_inserted(2, 1);
    EXPECT_EQ(grid.current_row(), 4);
    EXPECT_THAT(form.take_events(), ElementsAre("selection_changed grid"));
}

TEST_F(GridTest, MisuseIsFatal)
{
    // The threadsafe style starts the test program anew for each death check, so the child doesn't
    // inherit a process with threads already running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    platform::switch_off(); // Nobody is there to close the report.
    // The other control belongs to the form and not to the grid's container, so it can't serve as
    // an editor. The exit happens in a child process, which lets the test go on.
    EXPECT_EXIT(grid.start_inplace_edit(&other, 0, 0), testing::ExitedWithCode(EXIT_FAILURE),
                "!= get_panel_container");
    // Now column_count returns 2 although the last refresh saw 3 columns, and painting has to
    // notice.
    grid.widths.pop_back();
    platform::Bitmap target({1, 1});
    Canvas canvas(platform::DeviceContext(target), grid.rect());
    EXPECT_EXIT(grid.paint(canvas, grid.rect()), testing::ExitedWithCode(EXIT_FAILURE),
                "no refresh was called");
}

/// The parameter is the model, and with it the editor's implementation.
class GridEditTest : public testing::WithParamInterface<std::string>, public GridTest {
protected:
    // The parameter is set before the fixture is built, so it can be passed on here. GridTest
    // already brings in testing::Test, hence WithParamInterface as the other base and not
    // TestWithParam.
    GridEditTest()
        : GridTest(GetParam())
    {}

    void edit(int row)
    {
        grid.start_inplace_edit(&grid.editor, 1, row);
        grid.editor.set_text(u"old");
        // Selects all of "old", so the first character typed replaces it.
        grid.editor.set_selection(0, 3);
    }
};

INSTANTIATE_TEST_SUITE_P(Models, GridEditTest, testing::Values("pocketpc", "smartphone"),
                         [](const auto& test) { return test.param; });

TEST_P(GridEditTest, ACellFarDownIsEditedInPlace)
{
    other.take_focus();
    edit(70'000);
    // Row 70,000 is scrolled just into view as the fifth row, so y = 10 + 4 * 20. Column 1 starts
    // at 10 + 30.
    EXPECT_EQ(grid.editor.rect(), Rect::at({40, 90}, {80, 20}));
    EXPECT_NE(handheld.color_at({110, 100}), platform::white);

    handheld.type(u"ñew");
    handheld.press(VirtualKey::Home);
    // Home and the blank must reach the editor instead of the grid; the line feed at the end
    // commits.
    handheld.type(u"a \n");
    EXPECT_EQ(grid.editor.get_text(), u"a ñew");
    EXPECT_THAT(grid.take_events(), ElementsAre("commit 1,70000"));
    EXPECT_EQ(handheld.color_at({110, 100}), platform::white);

    // After the commit the keys go to the grid and not to other, which had the focus before.
    // Editing didn't make row 70,000 current, so Down goes to row 0.
    handheld.type(u"x");
    handheld.press(VirtualKey::Down);
    EXPECT_EQ(grid.editor.get_text(), u"a ñew");
    EXPECT_EQ(grid.current_row(), 0);
}

TEST_P(GridEditTest, EveryWayOutEndsTheEditOnce)
{
    // A tap inside the editor doesn't end the edit. Leaving by a tap, by Up or by starting another
    // edit commits, and the commit comes before the click. Disabling cancels, and the edit asked
    // for afterwards doesn't start. That case must stay last, since it leaves the grid disabled.
    const std::pair<std::function<void()>, Events> ways[] = {
        {[&] { handheld.press(VirtualKey::Escape); }, {"cancel 1,2"}},
        {[&] {
             handheld.tap(grid.editor);
             grid.end_inplace_edit(false);
         },
         {"cancel 1,2"}},
        {[&] {
             handheld.tap({50, 15});
         },
         {"commit 1,2", "click 1,0"}},
        {[&] { handheld.press(VirtualKey::Up); }, {"commit 1,2"}},
        {[&] {
             edit(3);
             handheld.tap(other);
         },
         {"commit 1,2", "commit 1,3"}},
        {[&] {
             grid.set_enabled(false);
             edit(3);
         },
         {"cancel 1,2"}},
    };
    for (const auto& [leave, events] : ways) {
        edit(2);
        leave();
        EXPECT_EQ(grid.take_events(), events);
        EXPECT_FALSE(grid.editor.is_visible());
        // The keyboard focus must be back at the form's own window on both models, however the
        // editor was implemented.
        EXPECT_EQ(platform::GetFocus(), form.window());
    }
}

TEST_P(GridEditTest, EachReturnActsOnceThroughAMenuAnEditAndADialog)
{
    grid.on_action = [&] {
        VBCollection items;
        items.append({u"Rename", u"Rename"});
        // Waits for the choice, and do_modal below waits for the dialog to close. The steps are
        // therefore handed to run as a list, so that they can go on while these calls are still
        // waiting.
        if (!track_popup_menu_top_left(form, items, {50, 50}).id().empty())
            edit(0);
    };
    grid.on_edit_done = [&] { RecordingForm(handheld.properties(), u"Main", &form).do_modal(); };
    const auto enter = [&] { handheld.press(VirtualKey::Return); };
    handheld.run({
        enter,
        [&] { handheld.press(VirtualKey::Home); },
        enter,
        [&] { handheld.type(u"new"); },
        enter,
        [&] {
            ASSERT_TRUE(Form::modal_form());
            Form::modal_form()->close();
        },
    });
    // A slow machine may have let the first Return count as held.
    std::erase(grid.events, "menu -1,-1");
    // A Return that acted twice would show up here, for example as a second commit.
    EXPECT_THAT(grid.take_events(), ElementsAre("commit 1,0"));
    EXPECT_EQ(grid.editor.get_text(), u"new");

    // The grid takes keys again, and since no row had become current on the way, Down goes to row
    // 0.
    handheld.press(VirtualKey::Down);
    EXPECT_EQ(grid.current_row(), 0);
}

} // namespace
} // namespace skinner
