#include "audio/chains/play_chain.h"
#include "audio/device/player_pcm.h"
#include "audio/device/recorder_pcm.h"
#include "audio/filters/active_buffer.h"
#include "audio/filters/booster.h"
#include "audio/filters/level_meter_record.h"
#include "audio/filters/time_meter.h"
#include "support/sound_device.h"

#include <gtest/gtest.h>

using namespace audio;
using namespace test;

namespace {

constexpr std::u16string_view path = u"\\My Documents\\take.wav";
constexpr int rate = 44100;

/// The whole engine, wired as a recorder wires it.
class GraphTest : public testing::Test {
protected:
    GraphTest()
    {
        connect(booster, &level_meter);
        connect(time_meter, &buffer);
    }

    void start_recording(std::u16string_view codec = codec_name::pcm)
    {
        chain = make_record_chain(path, codec, 64'000, false);
        recorder = std::make_unique<RecorderPCM>(1, rate, 16);
        time_meter.reset();
        connect(*recorder, &booster);
        connect(level_meter, &time_meter);
        connect(buffer, chain->get_input());
        ASSERT_TRUE(recorder->start());
    }

    void finish_recording()
    {
        recorder.reset();
        booster.flush();
        buffer.wait_until_drained();
        booster.reset();
        connect(buffer, nullptr);
        chain.reset();
    }

    [[nodiscard]] bool has_recorded(double seconds)
    {
        return eventually([&] { return time_meter.get_seconds() >= seconds; });
    }

    [[nodiscard]] std::string file() const
    {
        return read_file(device.path("My Documents/take.wav"));
    }

    SoundDevice device;
    Booster booster;
    LevelMeterRecord level_meter{2.0};
    TimeMeter time_meter;
    std::unique_ptr<RecordChain> chain;
    ActiveBuffer buffer;
    std::unique_ptr<RecorderPCM> recorder;
};

TEST_F(GraphTest, SoundGoesFromMicrophoneToFileToSpeakerSampleForSample)
{
    const Samples said = noise(rate * 3 / 2, 30000);
    device.say(said, mono(rate));
    start_recording();
    ASSERT_TRUE(has_recorded(1.5));
    finish_recording();
    EXPECT_TRUE(wav_data(file()).starts_with(bytes_of(said)));
    EXPECT_NEAR(wav_data(file()).size(), time_meter.get_seconds() * rate * 2, 0.5);

    const auto play_chain = make_play_chain(path);
    PlayerPCM player;
    connect(*play_chain->get_output(), &player);
    player.play();
    ASSERT_TRUE(eventually([&] { return player.is_finished(); }));
    EXPECT_TRUE(device.heard(1) == file());
}

TEST_F(GraphTest, ARecordingThatIsNeverCompletedPlaysAsFarAsItGot)
{
    const Samples said = noise(10'000, 30000);
    device.say(said, mono(rate));
    start_recording();
    ASSERT_TRUE(has_recorded(0.3));
    buffer.wait_until_drained();
    write_file(device.path("My Documents/crashed.wav"), file());
    finish_recording();

    const auto crashed = make_play_chain(u"\\My Documents\\crashed.wav");
    ASSERT_TRUE(crashed);
    EXPECT_TRUE(bytes_of(crashed->get_output()->get_data(10'000).buffer) == bytes_of(said));
}

// Mostly for the sanitizers: all that the user interface does, done while the data flows.
TEST_F(GraphTest, MayBeRelinkedAskedAndTornDownWhileRecording)
{
    device.say(speech(rate), mono(rate));
    for (const auto codec : {codec_name::pcm, codec_name::mp3, codec_name::adpcm}) {
        start_recording(codec);
        int tick = 0;
        ASSERT_TRUE(eventually([&] {
            booster.set_level(1 << (++tick % 4));
            level_meter.set_threshold(level_meter.get_level());
            connect(level_meter, tick % 5 == 0 ? nullptr : &time_meter);
            return recorder->is_open() && chain->get_encoder()->get_bitrate() > 0 &&
                   chain->get_file_writer()->get_data_size() > 0 && time_meter.get_seconds() > 0.4;
        }));
        finish_recording();
        EXPECT_TRUE(buffer.is_ok());
        EXPECT_EQ(make_play_chain(path)->get_codec_name(), codec);
    }
}

} // namespace
