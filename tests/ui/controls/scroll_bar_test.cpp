/*
 * Runs the same scroll bar checks on a vertical and a horizontal bar. The tests speak only of a
 * distance along the bar, which `at` turns into a point, so one set of numbers serves both
 * directions. Input goes in through the handheld or the bar's setters, and results are read from
 * the position, the form's events and the colours that `parts` collects.
 */
#include "platform/windows/message_loop.h"
#include "support/handheld.h"
#include "support/recording_form.h"
#include "ui/controls/panels/control_scroll_bar.h"

#include <gmock/gmock.h>

namespace skinner {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::Pair;

// Of the 200 pixels the buttons take 20 at each end, which leaves 20 to 179 for the thumb and the
// space around it.
constexpr std::string_view skin = R"(
    <picture name="thumb" size="9, 9" border="4, 4, 4, 4"/>
    <kind name="Min" Normal.picture="red"/>
    <kind name="Max" Normal.picture="green"/>
    <kind name="Space" Normal.picture="yellow"/>
    <kind name="Thumb" Normal.picture="thumb"/>
    <style name="Bar" KindMin="Min" KindMax="Max" KindSpace="Space" KindTrack="Thumb"
           Position="10, 10" MinButtonSize="20" MaxButtonSize="20" Max="100" Page="25"/>
    <form name="Main" Size="240, 240" StartPosition="4">
      <control name="down" like="Bar" Size="20, 200" Vertical="1"/>
      <control name="across" like="Bar" Size="200, 20"/>
    </form>)";

/// The parameter tells whether the bar is vertical.
class ScrollBarTest : public testing::TestWithParam<bool> {
protected:
    Properties& load_skin()
    {
        handheld.add_image("thumb", platform::Bitmap({9, 9}));
        return handheld.load_skin(skin);
    }

    static Point at(int distance)
    {
        return GetParam() ? Point{20, 10 + distance} : Point{10 + distance, 20};
    }

    /// Where along the bar each colour begins.
    std::vector<std::pair<int, Color>> parts()
    {
        // One frame is taken for the whole scan. A colour is listed again when it returns, as
        // yellow does on both sides of the thumb.
        const platform::Bitmap frame = handheld.frame({0, 0, 240, 240});
        std::vector<std::pair<int, Color>> found;
        for (int distance = 0; distance < 200; ++distance) {
            const Color color = Color::rgb(frame.at(at(distance)));
            if (found.empty() || found.back().second != color)
                found.emplace_back(distance, color);
        }
        return found;
    }

    // The order counts: `form` is initialised through `load_skin`, which uses `handheld`, and
    // `bar` needs `form`.
    Handheld handheld;
    RecordingForm form{load_skin()};
    ControlScrollBar bar{form, GetParam() ? u"down" : u"across"};
};

INSTANTIATE_TEST_SUITE_P(Directions, ScrollBarTest, testing::Bool());

TEST_P(ScrollBarTest, TheThumbShowsThePageAndThePosition)
{
    bar.set_value(25);
    // The numbers fit 160 pixels less 8 for the thumb's borders: 152 * 25 / 100 = 38. The thumb
    // begins at 20 + 38 = 58 and is 38 + 8 = 46 long.
    EXPECT_THAT(parts(), ElementsAre(Pair(0, red), Pair(20, yellow), Pair(58, platform::black),
                                     Pair(104, yellow), Pair(180, green)));
    bar.set_range(0, 0);
    EXPECT_THAT(parts(), ElementsAre(Pair(0, red), Pair(20, platform::black), Pair(180, green)));
}

TEST_P(ScrollBarTest, TapsStepByALineOrAPageAndTheThumbIsDragged)
{
    // Each tap starts from the position the last one left. The first is already at the lower end
    // and the fourth hits the thumb (about 59 to 105 at position 26), so seven taps give five
    // events.
    const std::pair<int, int> position_after_tap[] = {{5, 0},    {190, 1}, {170, 26}, {80, 26},
                                                      {170, 51}, {5, 50},  {25, 25}};
    for (const auto& [distance, position] : position_after_tap) {
        handheld.tap(at(distance));
        EXPECT_EQ(bar.position(), position) << distance;
    }
    EXPECT_THAT(form.take_events(),
                AllOf(testing::SizeIs(5), Each(testing::StartsWith("scroll_changed"))));

    // 38 pixels are worth 25. The second drag runs past the end and stops at 100 - 25 = 75.
    handheld.drag(at(70), at(70 + 38));
    EXPECT_EQ(bar.position(), 50);
    handheld.drag(at(100), at(220));
    EXPECT_EQ(bar.position(), 75);
}

TEST_P(ScrollBarTest, AHeldButtonStepsAtOnceAndAgainEveryTenthOfASecondAfterSixOfThem)
{
    using std::chrono::milliseconds;
    platform::HeldTimerClock clock;
    handheld.stylus_down(at(190));
    EXPECT_EQ(bar.position(), 1);
    std::vector<milliseconds> steps;
    // `held` is the time after the advance, so a step is noted under the moment at which its timer
    // fired.
    for (milliseconds held{10}; held <= milliseconds(800); held += milliseconds(10)) {
        const int position = bar.position();
        clock.advance(milliseconds(10));
        platform::run_until_idle();
        if (bar.position() != position)
            steps.push_back(held);
    }
    handheld.stylus_up(at(190));
    EXPECT_THAT(steps, ElementsAre(milliseconds(600), milliseconds(700), milliseconds(800)));
}

TEST_P(ScrollBarTest, BringsAnyValuesIntoRange)
{
    bar.set_value(95);
    EXPECT_EQ(bar.position(), 75);
    form.take_events();
    // A page of 10 allows positions up to 90, so 75 stands and nothing is reported.
    bar.set_page(10);
    EXPECT_THAT(form.take_events(), ElementsAre());

    bar.set_page(150);
    EXPECT_EQ(bar.page(), 100);
    EXPECT_EQ(bar.position(), 0);
    // An upper end below the lower one leaves an empty range at 10.
    bar.set_range(10, 5);
    EXPECT_EQ(bar.page(), 0);
    EXPECT_EQ(bar.position(), 10);
}

} // namespace
} // namespace skinner
