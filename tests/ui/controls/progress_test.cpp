/*
 * Drives a progress bar 110 pixels long with a simulated stylus and checks its pixels, its
 * requests and its position. A touch only reaches `on_progress_request`, where `SliderForm` notes
 * the value and leaves the bar alone; the position moves when a test calls a setter. The track
 * takes 10 of the 110 pixels, so 100 are left to travel and one pixel is worth 0.01.
 */
#include "support/handheld.h"
#include "support/recording_form.h"
#include "ui/controls/control_progress.h"

#include <gmock/gmock.h>

#include <cmath>

namespace skinner {
namespace {

using namespace test;
using testing::ElementsAre;

std::string skin_with(int orientation)
{
    return R"(<form name="Main" Size="200, 200" StartPosition="4">
                <control name="bar" Position="20, 20" Size="110, 110" TrackSize="10"
                         Background="white" Progress="green" Track="red" TrackDisabled="black"
                         Orientation=")" +
           std::to_string(orientation) + "\"/></form>";
}

struct SliderForm : RecordingForm {
    using RecordingForm::RecordingForm;
    ControlProgress bar{*this, u"bar"};
    std::vector<double> requests;

    void on_progress_request(Control&, double value) override { requests.push_back(value); }
};

TEST(Progress, PaintsAndAsksInEachOrientation)
{
    // Where the bar begins, and a step along it.
    const std::pair<Point, Point> runs[] = {
        {{50, 20}, {0, 1}}, {{129, 50}, {-1, 0}}, {{50, 129}, {0, -1}}, {{20, 50}, {1, 0}}};
    Handheld handheld;
    // Orientation 9 is no direction: the corner stays background although a quarter is set, where
    // 0 or 3 would paint it green.
    SliderForm form(handheld.load_skin(skin_with(9)));
    form.bar.set_position(0.25);
    EXPECT_EQ(handheld.color_at({21, 21}), platform::white);

    for (int orientation = 0; orientation < 4; ++orientation) {
        SCOPED_TRACE(orientation);
        // The position outlives the change of skin, and 0.25 * 100 puts the track on pixels 25 to
        // 34.
        handheld.load_skin(skin_with(orientation));
        const auto [start, step] = runs[orientation];
        EXPECT_EQ(handheld.color_at(start + step * 24), green);
        EXPECT_EQ(handheld.color_at(start + step * 25), red);
        EXPECT_EQ(handheld.color_at(start + step * 34), red);
        EXPECT_EQ(handheld.color_at(start + step * 35), platform::white);

        form.requests.clear();
        handheld.tap(start + step * 75);
        // The touch marks the track's centre: (75 - 5) / 100 = 0.7. The tolerance covers one
        // pixel's difference between counting directions.
        EXPECT_THAT(form.requests, ElementsAre(testing::DoubleNear(0.7, 0.011)));
    }
    form.bar.set_enabled(false);
    EXPECT_EQ(handheld.color_at({50, 50}), platform::black);
}

TEST(Progress, ADragOnlyAsks)
{
    Handheld handheld;
    SliderForm form(handheld.load_skin(skin_with(3)));
    handheld.stylus_down({22, 50});
    // A drag goes on outside the bar: (75 - 20 - 5) / 100 = 0.5, and x = 190 is cut to 1.
    handheld.stylus_move({75, 5});
    handheld.stylus_move({190, 5});
    handheld.stylus_up({190, 5});
    handheld.stylus_move({60, 50});
    handheld.double_tap({45, 50});
    EXPECT_THAT(form.requests, ElementsAre(0.0, 0.5, 1.0, 0.2));
    EXPECT_EQ(form.bar.position(), 0.0);
}

TEST(Progress, KeepsItsPositionInRangeAndReportsOnlyChanges)
{
    Handheld handheld;
    SliderForm form(handheld.load_skin(skin_with(3)));
    form.bar.set_position(1.5);
    form.bar.set_position(1.0);
    EXPECT_THAT(form.take_events(), ElementsAre("progress_changed bar"));

    // An empty range gives 0 instead of dividing by zero; below, (15 - 10) / (30 - 10) = 0.25.
    form.bar.set_position_in_range(0, 0, 5);
    EXPECT_EQ(form.bar.position(), 0.0);
    form.bar.set_position_in_range(10, 30, 15);
    EXPECT_EQ(form.bar.position(), 0.25);
    form.bar.set_position(NAN);
    EXPECT_EQ(form.bar.position(), 0.0);
}

} // namespace
} // namespace skinner
