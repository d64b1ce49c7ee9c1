#include "audio/filters/booster.h"
#include "support/nodes.h"

#include <gmock/gmock.h>

#include <algorithm>

using namespace audio;
using namespace test;
using testing::ElementsAre;

namespace {

class BoosterTest : public testing::Test {
protected:
    BoosterTest()
    {
        booster.set_level(2);
        connect(booster, &sink);
    }

    /// In slices of the size that the recorder makes.
    void feed(const Samples& samples, int sample_rate = 8000)
    {
        for (size_t at = 0; at < samples.size(); at += 5000) {
            const size_t end = std::min(at + 5000, samples.size());
            booster.on_data(pcm({samples.begin() + at, samples.begin() + end}, mono(sample_rate)));
        }
    }

    [[nodiscard]] Samples output() const { return samples_of(sink.bytes()); }

    Booster booster;
    Collector<PCMData> sink;
};

TEST(GainCurve, RaisesTheMiddleMostAndLeavesFullScaleAlone)
{
    const std::tuple<int, int, Gain> cases[] = {
        {2, 0, 0},         {2, 1000, 29491}, {2, -5000, 32112}, {2, 20000, 20952},  {8, 100, 32768},
        {8, 1000, 111411}, {8, 5000, 68800}, {8, 32767, 16384}, {4, -32768, 16384}, {1, 777, 16384},
    };
    for (const auto& [level, peak, gain] : cases)
        EXPECT_EQ(GainCurve(level).gain_for(peak), gain) << level << ", " << peak;
}

TEST_F(BoosterTest, PassesOnWhatItDoesNotBoost)
{
    const PCMData stereo = pcm(noise(100, 500), {2, 16, 8000});
    const PCMData narrow = pcm(noise(100, 500), {1, 8, 8000});
    const PCMData plain = pcm(noise(100, 500), mono(8000));
    booster.on_data(stereo);
    booster.on_data(narrow);
    booster.set_level(1);
    booster.on_data(plain);
    EXPECT_EQ(sink.bytes(),
              bytes_of(stereo.buffer) + bytes_of(narrow.buffer) + bytes_of(plain.buffer));
}

// At 40 Hz the look-ahead is four samples, few enough to follow by hand. The gains are 1.8 for a
// peak of 1000, 1.96 for 5000, and 1.28 for 20000.
TEST_F(BoosterTest, FadesInThenRampsBetweenPeaks)
{
    feed({100, -200, 300, -400, 5000, -1000, 1000, -1000, 20000, -9000}, 40);
    feed({500, -500, 500, -500, 1000, 0, 0, 0, 0, 0}, 40);
    EXPECT_THAT(output(), ElementsAre(0, -391, 587, -783, 9799, -1959, 1619, -1278, 25576, -17799,
                                      799, -799, 849, -899, 1799));
}

TEST_F(BoosterTest, FlushReleasesTheRestAtTheSameGain)
{
    const Samples tone = sine(12000, 8000, 500, 5000);
    feed(tone);
    EXPECT_LT(output().size(), tone.size());
    booster.flush();
    booster.flush();

    Samples expected = tone;
    for (auto& sample : expected)
        sample = static_cast<std::int16_t>(sample * 32112 / 16384);
    EXPECT_EQ(output(), expected);
}

TEST_F(BoosterTest, SwitchingOffReleasesWhatIsHeldBackBeforeWhatFollows)
{
    feed({5000, -5000});
    EXPECT_THAT(output(), ElementsAre());
    booster.set_level(1);
    feed({1, 2});
    EXPECT_THAT(output(), ElementsAre(9799, -9799, 1, 2));
}

TEST_F(BoosterTest, ResetDropsWhatIsHeldBackAndStartsAfresh)
{
    const Samples words = speech(22050);
    feed(words, 22050);
    const std::string first = sink.bytes();
    booster.reset();
    booster.flush();
    feed(words, 22050);
    EXPECT_TRUE(sink.bytes() == first + first);
}

TEST_F(BoosterTest, LetsGoUnscaledAfterASecondWithoutAPeak)
{
    Samples swelling(10000);
    for (int i = 0; i < 10000; ++i)
        swelling[i] = static_cast<std::int16_t>(i % 2 ? i : -i);
    feed(swelling);
    swelling.resize(10000 - 800);
    EXPECT_EQ(output(), swelling);

    booster.reset();
    feed(Samples(8001));
    EXPECT_EQ(output().size(), swelling.size() + 8001);
}

TEST_F(BoosterTest, SaturatesWhereAHalfWaveOutgrowsItsPeak)
{
    // The loud sample is in the same half-wave, but too far ahead to be seen.
    Samples samples(1000, 100);
    samples[0] = 1000;
    samples[900] = 30000;
    samples[998] = 0;
    booster.set_level(8);
    feed(samples);
    ASSERT_GT(output().size(), 900);
    EXPECT_EQ(output()[0], 6799);
    EXPECT_EQ(output()[900], 32767);
}

} // namespace
