#include "audio/filters/booster.h"
#include "support/nodes.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <random>

using namespace audio;
using namespace test;
using testing::ElementsAre;

namespace {

/// The booster's rule put as plainly as it can be, one step after another, with nothing shared with
/// the booster's own code: what the booster must agree with on any input, however it is cut.
class PlainBooster {
public:
    explicit PlainBooster(int a)
        : y1_(std::clamp(3 * x1 * a / (a + 4), x1, y2 - 1))
        , x2_(std::clamp(x1 + (y2 - y1_) / a, x1 + 1, 32767))
    {}

    /// What one slice releases.
    Samples on_data(const Samples& slice, int sample_rate)
    {
        Samples s = held_back_;
        s.insert(s.end(), slice.begin(), slice.end());
        const int done = block_step(s, sample_rate);
        held_back_.assign(s.begin() + done, s.end());
        s.resize(done);
        return s;
    }

private:
    [[nodiscard]] Gain gain_for(int v) const
    {
        const std::int64_t a = std::abs(v);
        if (a == 0)
            return 0;
        const std::int64_t corners[][2] = {{0, 0}, {x1, y1_}, {x2_, y2}, {32768, 32768}};
        const int piece = a < x1 ? 0 : a < x2_ ? 1 : 2;
        const auto [x0, y0] = corners[piece];
        const auto [xe, ye] = corners[piece + 1];
        const std::int64_t y = ((a - x0) * ye + (xe - a) * y0) * 16384 / (xe - x0);
        return y / a;
    }

    // A sample that a gain takes past full scale stays at full scale, rather than wrap around.
    static std::int16_t stored(std::int64_t value)
    {
        return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, -32768, 32767));
    }

    static void scale(Samples& s, int from, int to, Gain g)
    {
        for (int u = from; u < to; ++u)
            s[u] = stored(s[u] * g / 16384);
    }

    static void ramp(Samples& s, int from, int to, Gain ga, Gain gb)
    {
        const std::int64_t l = to - from;
        for (int k = 0; k < l; ++k)
            s[from + k] = stored(s[from + k] * (ga * (l - k) + gb * k) / (l * 16384));
    }

    /// Returns how many samples are final.
    int block_step(Samples& s, int r)
    {
        const int n = static_cast<int>(s.size());
        if (n == 0 || r <= 0)
            return 0;
        const int w = r / 10;
        const int last = n - w;
        if (last <= 0)
            return 0;

        int position = 0;
        int e = 0;
        int i = e;
        int best = 0;
        int f = 0;
        int d = previous_peak_;
        while (i < last) {
            int j = i + 1;
            while (j < n && s[j - 1] * s[j] > 0)
                ++j;
            if (j >= n)
                break;

            int index = i;
            for (int k = i; k < j && k < last; ++k) {
                if (std::abs(s[k]) > std::abs(s[index]))
                    index = k;
            }
            const int value = s[index];
            const int m = std::abs(value);
            if (m == 0) {
                i = j;
                continue;
            }

            int p = 1;
            while (p < w) {
                if (index - p >= e && std::abs(s[index - p]) > m)
                    break;
                if (index + p < n && std::abs(s[index + p]) > m)
                    break;
                ++p;
            }
            if (p >= best) {
                best = p;
                f = j;
                d = value;
            }
            if (p < w) {
                i = j;
                continue;
            }

            const Gain gn = gain_for(value);
            const Gain gp = gain_for(previous_peak_);
            if (j >= n - 1)
                j = n;
            if (std::abs(previous_peak_) < m) {
                int c = i;
                for (int q = e + 1; q < i; ++q) {
                    if (s[q - 1] * s[q] <= 0)
                        c = q;
                    if (std::abs(s[q]) > std::abs(previous_peak_))
                        break;
                }
                ramp(s, e, c, gp, gn);
                scale(s, c, j, gn);
            } else {
                int t = e;
                for (int q = i - 1; q > e; --q) {
                    if (s[q - 1] * s[q] <= 0)
                        t = q;
                    if (std::abs(s[q]) > m)
                        break;
                }
                scale(s, e, t, gp);
                ramp(s, t, i, gp, gn);
                scale(s, i, j, gn);
            }
            previous_peak_ = value;
            position = j;
            if (j >= last)
                break;
            e = j;
            i = j;
        }

        if (position != 0)
            return position;
        if (n <= r)
            return 0;
        if (f == 0)
            return n;
        if (std::abs(previous_peak_) < std::abs(d))
            previous_peak_ = d;
        return f;
    }

    // The level curve runs through (0, 0), (x1, y1), (x2, y2) and (32768, 32768).
    static constexpr int x1 = 200;
    static constexpr int y2 = 20000;
    const int y1_;
    const int x2_;
    Samples held_back_;
    int previous_peak_ = 0;
};

/// Alternates in sign at every sample and grows steadily, so that no peak in it stands out.
Samples swelling(int count, int loudest)
{
    Samples samples(count);
    for (int i = 0; i < count; ++i) {
        const int magnitude = i * loudest / count;
        samples[i] = static_cast<std::int16_t>(i % 2 ? magnitude : -magnitude);
    }
    return samples;
}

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

// A half-wave is final at the zero crossing that ends it, and not before: the sample after the
// crossing begins the next half-wave, unless there is none after it.
TEST_F(BoosterTest, ReleasesAHalfWaveUpToTheZeroCrossingThatEndsIt)
{
    const std::pair<Samples, Samples> cases[] = {
        // The crossing on the last sample gives it the new gain as well.
        {{1000, 100, 100, 100, 100, -5}, {1799, 179, 179, 179, 179, -8}},
        // A crossing before the last: the samples after it wait for their own peak.
        {{1000, 100, 100, 100, 100, -5, -5}, {1799, 179, 179, 179, 179}},
        // No crossing yet: the half-wave may go on in the next slice.
        {{1000, 100, 100, 100, 100, 100}, {}},
    };
    for (const auto& [input, released] : cases) {
        booster.reset();
        const size_t before = output().size();
        feed(input, 40);
        const Samples all = output();
        EXPECT_EQ(Samples(all.begin() + before, all.end()), released)
            << testing::PrintToString(input);
    }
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

// The recorder's slices are whatever the sound device hands over, so no cut may change the result.
TEST_F(BoosterTest, BoostsSpeechAsThePlainRuleDoesWhereverItIsCut)
{
    std::mt19937 random(1);
    for (const int sample_rate : {22050, 44100}) {
        // Where no peak stands out for more than a second, the booster lets go unscaled.
        Samples words = speech(sample_rate);
        const Samples swell = swelling(sample_rate * 3 / 2, 20000);
        words.insert(words.begin() + words.size() / 2, swell.begin(), swell.end());
        for (const int level : {2, 4, 8}) {
            SCOPED_TRACE(testing::Message() << sample_rate << " Hz, level " << level);
            booster.reset();
            booster.set_level(level);
            PlainBooster plain(level);
            // From a single sample to more than the look-ahead, so that a cut falls anywhere.
            const size_t longest = sample_rate / 5;
            size_t pushed = sink.slices().size();
            for (size_t at = 0; at < words.size();) {
                const size_t end = std::min(at + 1 + random() % longest, words.size());
                const Samples slice(words.begin() + at, words.begin() + end);
                booster.on_data(pcm(slice, mono(sample_rate)));
                const Samples released = plain.on_data(slice, sample_rate);
                const auto slices = sink.slices();
                std::string pushed_now;
                for (; pushed < slices.size(); ++pushed)
                    pushed_now += bytes_of(slices[pushed].buffer);
                ASSERT_EQ(samples_of(pushed_now), released) << "at " << at;
                at = end;
            }
        }
    }
}

TEST_F(BoosterTest, LetsGoUnscaledAfterASecondWithoutAPeak)
{
    Samples swell = swelling(10000, 10000);
    feed(swell);
    swell.resize(10000 - 800);
    EXPECT_EQ(output(), swell);

    booster.reset();
    feed(Samples(8000));
    EXPECT_EQ(output().size(), swell.size());
    feed(Samples(1));
    EXPECT_EQ(output().size(), swell.size() + 8001);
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
