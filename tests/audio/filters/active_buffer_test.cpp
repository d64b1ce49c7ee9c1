#include "audio/filters/active_buffer.h"
#include "support/host.h"
#include "support/nodes.h"

#include <gtest/gtest.h>

#include <future>

using namespace audio;
using namespace test;

namespace {

PCMData slice_of(size_t bytes)
{
    return {liba::SharedBuffer(bytes), mono(8000)};
}

class ActiveBufferTest : public testing::Test {
protected:
    ActiveBufferTest() { connect(buffer, &sink); }

    /// Keeps the worker in the middle of pushing one slice.
    [[nodiscard]] std::unique_lock<liba::Mutex> stall_the_sink()
    {
        std::unique_lock stall(sink.mutex());
        buffer.on_data(slice_of(2));
        EXPECT_TRUE(eventually([this] { return buffer.queued_count() == 0; }));
        return stall;
    }

    Collector<PCMData> sink;
    ActiveBuffer buffer;
};

TEST_F(ActiveBufferTest, DeliversEverythingInOrder)
{
    std::string sent;
    for (unsigned i = 0; i < 2000; ++i) {
        const Samples samples = noise(10, 30000, i);
        buffer.on_data(pcm(samples, mono(8000)));
        sent += bytes_of(samples);
        if (i % 3 == 0)
            buffer.wait_until_drained();
    }
    buffer.wait_until_drained();
    EXPECT_TRUE(sink.bytes() == sent);
    EXPECT_EQ(buffer.queued_bytes(), 0);
}

TEST_F(ActiveBufferTest, IsNotDrainedWhileTheLastSliceIsOnItsWay)
{
    auto stall = stall_the_sink();
    auto drained = std::async(std::launch::async, [this] { buffer.wait_until_drained(); });
    EXPECT_EQ(drained.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    stall.unlock();
    drained.get();
    EXPECT_EQ(sink.slices().size(), 1);
}

TEST_F(ActiveBufferTest, RefusesEverythingAfterAnOverflowUntilCleared)
{
    auto stall = stall_the_sink();
    buffer.on_data(slice_of(10'000'000));
    buffer.on_data(slice_of(1));
    EXPECT_TRUE(buffer.is_ok());
    buffer.on_data(slice_of(1));
    EXPECT_FALSE(buffer.is_ok());
    EXPECT_EQ(buffer.queued_count(), 2);
    EXPECT_EQ(buffer.queued_bytes(), 10'000'001);

    stall.unlock();
    buffer.wait_until_drained();
    buffer.on_data(slice_of(1));
    buffer.wait_until_drained();
    EXPECT_EQ(sink.slices().size(), 3);

    buffer.clear();
    buffer.on_data(slice_of(1));
    buffer.wait_until_drained();
    EXPECT_TRUE(buffer.is_ok());
    EXPECT_EQ(sink.slices().size(), 4);
}

TEST(ActiveBuffer, MayBeDestroyedWithSlicesQueued)
{
    Collector<PCMData> sink;
    for (int queued = 0; queued < 100; ++queued) {
        ActiveBuffer buffer;
        connect(buffer, &sink);
        for (int i = 0; i < queued; ++i)
            buffer.on_data(slice_of(2));
    }
}

} // namespace
