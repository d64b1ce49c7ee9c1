#include "audio/filters/level_meter_record.h"
#include "audio/filters/time_meter.h"
#include "support/nodes.h"

#include <gtest/gtest.h>

using namespace audio;
using namespace test;

namespace {

PCMData quiet(int frames)
{
    return pcm(Samples(frames), mono(8000));
}

TEST(LevelMeter, ShowsThePositivePeakOfTheFirstChannel)
{
    const std::pair<PCMData, double> cases[] = {
        {pcm({100, 32767, -5}, mono(8000)), 1.0},
        {pcm({-20000, -20000}, mono(8000)), 0.0},
        {pcm({1000, 30000, 2000, 30000}, {2, 16, 8000}), 2000 / 32767.0},
        {{buffer_of("\x80\xC0\x01"), {1, 8, 8000}}, 64 / 127.0},
    };
    LevelMeterRecord meter(2.0);
    for (const auto& [slice, level] : cases) {
        meter.on_data(slice);
        meter.on_data({});
        EXPECT_DOUBLE_EQ(meter.get_level(), level);
    }
}

TEST(LevelMeter, IsSilentOnlyAfterMoreThanTheMaximumSinceTheLastLoudSample)
{
    LevelMeterRecord meter(2.0);
    meter.set_threshold(0.5);
    Samples samples(5000);
    samples[1000] = 16384; // Half a second before the end.
    samples[4000] = 16383; // On the threshold, so not loud.

    meter.on_data(pcm(samples, mono(8000)));
    meter.on_data(quiet(12000));
    EXPECT_FALSE(meter.is_silent());
    meter.on_data(quiet(1));
    EXPECT_TRUE(meter.is_silent());
    meter.on_data(pcm(samples, mono(8000)));
    EXPECT_FALSE(meter.is_silent());
}

TEST(TimeMeter, AddsUpFramesSinceTheLastReset)
{
    TimeMeter meter;
    meter.on_data(quiet(8000));
    meter.reset();
    meter.on_data(quiet(2000));
    meter.on_data(pcm(Samples(44100), {2, 16, 44100}));
    meter.on_data(pcm(Samples(10), mono(0)));
    EXPECT_DOUBLE_EQ(meter.get_seconds(), 0.75);
}

} // namespace
