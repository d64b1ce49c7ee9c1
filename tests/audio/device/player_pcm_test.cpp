#include "audio/device/player_pcm.h"
#include "support/nodes.h"
#include "support/sound_device.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <thread>

using namespace audio;
using namespace test;

namespace {

/// The same slice for ever.
class Endless : public Provider<PCMData> {
public:
    explicit Endless(PCMData slice)
        : slice_(std::move(slice))
    {}

    PCMData get_data(int /*count*/) override { return slice_; }

private:
    PCMData slice_;
};

/// Holds its first pull until the test lets it go, as a slow disk would, and then finds nothing.
/// The pulls after it have `later`.
class Stuck : public Provider<PCMData> {
public:
    explicit Stuck(std::deque<PCMData> later = {})
        : later_(std::move(later))
    {}

    PCMData get_data(int count) override
    {
        std::unique_lock lock(mutex_);
        if (pulls_++ > 0)
            return later_.get_data(count);
        changed_.notify_all();
        changed_.wait(lock, [this] { return is_free_; });
        return {};
    }

    void await_pull()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return pulls_ > 0; });
    }

    void let_go()
    {
        const std::lock_guard lock(mutex_);
        is_free_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int pulls_ = 0;
    bool is_free_ = false;
    Source<PCMData> later_;
};

class PlayerTest : public testing::Test {
protected:
    void play(Provider<PCMData>& source)
    {
        connect(source, &player);
        player.play();
    }

    [[nodiscard]] bool finishes()
    {
        return eventually([this] { return player.is_finished(); });
    }

    [[nodiscard]] bool is_heard(int stream)
    {
        return eventually([&] { return !wav_data(device.heard(stream)).empty(); });
    }

    static std::string as_wav(const PCMData& slice)
    {
        return wav_file(bytes_of(slice.buffer), slice.format);
    }

    SoundDevice device;
    Endless hum{pcm({8192, -16384}, {2, 16, 8000})};
    PlayerPCM player;
};

TEST_F(PlayerTest, PlaysEverySampleOnceAcrossAPause)
{
    const PCMData all = pcm(noise(12'001, 30000), mono(8000));
    Source<PCMData> source({all.first(1000), all.after(1000)});
    EXPECT_TRUE(player.is_finished());
    play(source);
    ASSERT_TRUE(is_heard(1));
    player.pause();
    player.play();
    ASSERT_TRUE(finishes());
    EXPECT_TRUE(device.heard(1) == as_wav(all));
    EXPECT_EQ(player.get_level(0), 0.0);
}

TEST_F(PlayerTest, StandsStillWhilePaused)
{
    const auto stands_still = [this] {
        const std::string before = device.heard(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        return device.heard(1) == before;
    };
    play(hum);
    ASSERT_TRUE(is_heard(1));
    player.pause();
    ASSERT_TRUE(eventually(stands_still));
    EXPECT_FALSE(player.is_finished());
    player.play();
    EXPECT_TRUE(eventually([&] { return !stands_still(); }));
}

TEST_F(PlayerTest, ReopensTheSpeakerWhenTheFormatChanges)
{
    // The first one ends exactly where a buffer does.
    const PCMData first = pcm(noise(1600, 30000), mono(8000));
    const PCMData second = pcm(noise(1000, 30000), {2, 8, 11025});
    Source<PCMData> source({first, second});
    play(source);
    ASSERT_TRUE(finishes());
    EXPECT_TRUE(device.heard(1) == as_wav(first));
    EXPECT_TRUE(device.heard(2) == as_wav(second));
}

TEST_F(PlayerTest, GoesOnAfterASeekWhileTheEndWasPlaying)
{
    const PCMData end = pcm(noise(1000, 30000), mono(8000));
    const PCMData sought = pcm(noise(1000, 30000, 2), mono(8000));
    Source<PCMData> source({end, {}, sought});
    play(source);
    ASSERT_TRUE(finishes());
    EXPECT_TRUE(device.heard(1) == as_wav(end));
    EXPECT_TRUE(device.heard(2) == as_wav(sought));
}

TEST_F(PlayerTest, PlaysANewSourceFromItsStartRightAfterStop)
{
    for (const int stream : {1, 3, 5}) {
        const PCMData next = pcm(noise(2000, 30000, stream), {2, 16, 8000});
        Source<PCMData> source({next});
        play(hum);
        ASSERT_TRUE(is_heard(stream));
        if (stream == 3)
            player.pause();
        player.stop();
        connect(hum, nullptr);
        play(source);
        ASSERT_TRUE(finishes());
        EXPECT_TRUE(device.heard(stream + 1) == as_wav(next)) << stream;
    }
}

TEST_F(PlayerTest, ShowsLevelsBeforeVolumeAndPlaysAtTheVolume)
{
    player.set_volume(1.5);
    EXPECT_EQ(player.get_volume(), 1.0);
    player.set_volume(0.5);
    play(hum);
    ASSERT_TRUE(eventually([this] { return player.get_level(-3) == 0.25; }));
    EXPECT_EQ(player.get_level(7), 0.5);
    const Samples heard = samples_of(wav_data(device.heard(1)));
    EXPECT_NEAR(heard.at(0), 4096, 1);
    EXPECT_NEAR(heard.at(1), -8192, 1);

    player.set_volume(-1);
    EXPECT_TRUE(eventually([this] { return device.heard(1).ends_with(std::string(8, '\0')); }));
}

TEST_F(PlayerTest, FinishesWithNothingToPlayOrNoSpeakerAndRecovers)
{
    Source<PCMData> nothing;
    Source<PCMData> absurd({pcm(Samples(100), {1, 16, 2'000'000'000})});
    for (Source<PCMData>* source : {&nothing, &absurd}) {
        play(*source);
        ASSERT_TRUE(finishes());
        connect(*source, nullptr);
    }
    // Neither of them opened the speaker, so this is its first stream.
    play(hum);
    EXPECT_TRUE(is_heard(1));
}

TEST_F(PlayerTest, AnswersEveryCallWhileAPullIsUnderWay)
{
    Stuck source;
    play(source);
    source.await_pull();
    std::atomic<bool> answered = false;
    std::thread hands([&] {
        player.set_volume(0.5);
        EXPECT_EQ(player.get_volume(), 0.5);
        EXPECT_EQ(player.get_level(0), 0.0);
        EXPECT_FALSE(player.is_finished());
        player.pause();
        player.play();
        player.stop();
        EXPECT_TRUE(player.is_finished());
        answered = true;
    });
    const bool in_time = eventually([&] { return answered.load(); });
    source.let_go();
    hands.join();
    EXPECT_TRUE(in_time);
    connect(source, nullptr);
}

TEST_F(PlayerTest, KeepsAPlayMadeWhileAPullFindsTheEnd)
{
    // As when a file is played again while a slow disk still reads it.
    const PCMData more = pcm(noise(800, 30000), mono(8000));
    Stuck source({more});
    play(source);
    source.await_pull();
    player.play();
    source.let_go();
    ASSERT_TRUE(is_heard(1));
    ASSERT_TRUE(finishes());
    EXPECT_TRUE(device.heard(1) == as_wav(more));
}

TEST_F(PlayerTest, SurvivesHastyHands)
{
    for (int round = 0; round < 300; ++round) {
        Endless source(pcm(Samples(100), mono(8000 + round % 2)));
        play(source);
        if (round % 3 == 0)
            player.pause();
        if (round % 50 == 1) {
            ASSERT_TRUE(eventually([this] { return !device.heard(1).empty(); }));
        }
        player.set_volume(round / 300.0);
        if (round % 5 != 0)
            player.stop();
        connect(source, nullptr);
    }
}

} // namespace
