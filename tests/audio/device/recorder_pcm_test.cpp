#include "audio/device/recorder_pcm.h"
#include "support/nodes.h"
#include "support/sound_device.h"

#include <gtest/gtest.h>

using namespace audio;
using namespace test;

namespace {

class RecorderTest : public testing::Test {
protected:
    SoundDevice device;
    Collector<PCMData> sink;
};

TEST_F(RecorderTest, PushesWhatTheMicrophoneHearsThroughMoreThanOneRoundOfBuffers)
{
    const PCMFormat format{2, 16, 48000};
    const Samples said = noise(2 * 105'000, 30000);
    device.say(said, format);
    RecorderPCM recorder(2, 48000, 16);
    connect(recorder, &sink);
    ASSERT_TRUE(recorder.start());
    ASSERT_TRUE(eventually([&] { return sink.slices().size() >= 21; }));

    EXPECT_TRUE(recorder.is_open());
    EXPECT_EQ(recorder.get_bitrate(), 1'536'000);
    EXPECT_EQ(sink.slices()[0].format, format);
    EXPECT_EQ(sink.slices()[0].frames(), 5000);
    EXPECT_TRUE(sink.bytes().starts_with(bytes_of(said)));
}

TEST_F(RecorderTest, HandsOverItsPartlyFilledBufferAsItGoes)
{
    using namespace std::chrono;
    const Samples said = noise(800, 30000);
    device.say(said, mono(8000));
    {
        RecorderPCM recorder(1, 8000, 16);
        connect(recorder, &sink);
        ASSERT_TRUE(recorder.start());
        const auto all_said = steady_clock::now() + 100ms;
        ASSERT_TRUE(eventually([&] { return steady_clock::now() > all_said; }));
    }
    EXPECT_TRUE(sink.bytes().starts_with(bytes_of(said)));
}

TEST_F(RecorderTest, StopsAndStartsAgain)
{
    device.say({}, mono(44100));
    RecorderPCM recorder(1, 44100, 16);
    connect(recorder, &sink);
    ASSERT_TRUE(recorder.start());
    EXPECT_TRUE(recorder.stop());
    EXPECT_TRUE(recorder.stop());
    EXPECT_TRUE(recorder.has_failed());
    ASSERT_TRUE(recorder.start());
    EXPECT_FALSE(recorder.has_failed());
    EXPECT_TRUE(eventually([&] { return sink.slices().size() >= 3; }));
}

TEST_F(RecorderTest, AnOverrunEndsCaptureForGood)
{
    using namespace std::chrono;
    device.say({}, mono(384'000));
    RecorderPCM recorder(1, 384'000, 16);
    connect(recorder, &sink);
    std::unique_lock stall(sink.mutex(), std::defer_lock);
    ASSERT_TRUE(recorder.start());
    // At this rate all the buffers together last a quarter of a second.
    ASSERT_TRUE(eventually([&] {
        stall.lock();
        std::this_thread::sleep_for(400ms);
        stall.unlock();
        return !recorder.is_open();
    }));
}

TEST_F(RecorderTest, IsNotOpenWithoutAMicrophoneOrWithASillyFormat)
{
    device.say({}, mono(8000));
    EXPECT_FALSE(RecorderPCM(65535, 8000, 16).is_open());
    device.set("QUILLORY_MIC", "alsa:no_such_device");
    RecorderPCM recorder(1, 8000, 16);
    EXPECT_FALSE(recorder.is_open());
    EXPECT_FALSE(recorder.start());
}

TEST(CallRecording, IsMissingOnlyOnTheOlderSmartphone)
{
    for (const std::string model : {"pocketpc", "smartphone", "pocketpc2003", "smartphone2003"}) {
        const ScratchDevice device(Variables{{"QUILLORY_MODEL", model}});
        EXPECT_EQ(call_recording_supported(), model != "smartphone2003") << model;
    }
}

} // namespace
