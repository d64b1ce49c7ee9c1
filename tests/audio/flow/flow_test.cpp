#include "audio/filters/time_meter.h"
#include "support/host.h"
#include "support/nodes.h"

#include <gtest/gtest.h>

#include <thread>

using namespace audio;
using namespace test;

namespace {

const PCMData slice = pcm({1, 2, 3}, mono(8000));

/// Pushes without a pause until it is destroyed.
std::jthread keep_pushing(Source<PCMData>& source)
{
    return std::jthread([&source](const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            source.push(slice);
            std::this_thread::yield();
        }
    });
}

TEST(Flow, CountsWholeFrames)
{
    EXPECT_EQ((PCMData{liba::SharedBuffer(9), {2, 16, 8000}}.frames()), 2);
    EXPECT_EQ((PCMData{liba::SharedBuffer(9), {1, 12, 8000}}.frames()), 4);
    EXPECT_EQ((PCMData{liba::SharedBuffer(9), {}}.frames()), 0);
}

TEST(Flow, ANewLinkReplacesTheOldOneAtBothEnds)
{
    Source<PCMData> source({slice, slice});
    Collector<PCMData> first;
    Collector<PCMData> second;
    connect(source, &first);
    connect(source, &second);
    source.push(slice);
    EXPECT_EQ(first.slices().size(), 0);
    EXPECT_EQ(first.pull(1).format, PCMFormat{});
    EXPECT_EQ(second.slices().size(), 1);
    EXPECT_EQ(second.pull(1).frames(), 3);

    connect(source, nullptr);
    source.push(slice);
    EXPECT_EQ(second.slices().size(), 1);
    EXPECT_EQ(second.pull(1).frames(), 0);
}

TEST(Flow, AProcessorWorksPushedAndPulled)
{
    Source<PCMData> source({slice});
    TimeMeter meter;
    Collector<PCMData> sink;
    connect(source, &meter);
    connect(meter, &sink);
    source.push(slice);
    EXPECT_EQ(sink.bytes(), bytes_of(sink.pull(1).buffer));
    EXPECT_DOUBLE_EQ(meter.get_seconds(), 6.0 / 8000);
}

TEST(Flow, NothingArrivesOnceUnlinkedSoTheConsumerMayGo)
{
    Source<PCMData> source;
    const auto pusher = keep_pushing(source);
    for (int round = 0; round < 100; ++round) {
        const auto sink = std::make_unique<Collector<PCMData>>();
        connect(source, sink.get());
        ASSERT_TRUE(eventually([&] { return !sink->slices().empty(); }));
        size_t count = 0;
        {
            // The pusher queues up for this lock.
            const liba::Lock lock(sink->mutex());
            std::this_thread::yield();
            connect(source, nullptr);
            count = sink->slices().size();
        }
        std::this_thread::yield();
        ASSERT_EQ(sink->slices().size(), count);
    }
}

// The voice-activation gate renews its link five times a second.
TEST(Flow, RenewingALinkLosesNothing)
{
    constexpr int count = 50'000;
    Source<PCMData> source;
    Collector<PCMData> sink;
    connect(source, &sink);
    const std::jthread gate([&](const std::stop_token& stop) {
        while (!stop.stop_requested())
            connect(source, &sink);
    });
    for (int i = 0; i < count; ++i)
        source.push(slice);
    EXPECT_EQ(sink.slices().size(), count);
}

} // namespace
