/*
 * Runs whole sounds through the resampler and judges the result by its noise, its peak or its
 * signs. `resample` feeds the input in pieces and joins what comes out, so a seam between two
 * calls would show up as noise.
 */
#include "mp3_support/mp3_support.h"
#include "mp3enc/input/resampler.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

using namespace test::mp3;
using namespace testing;

Sound resample(const Sound& sound, int output_rate, size_t piece)
{
    mp3enc::Resampler resampler(sound.sample_rate, output_rate);
    Sound result{output_rate};
    std::array<std::int16_t, 576> out;
    // A call may use less than it is offered, so only `used` samples are dropped and the remainder
    // is offered again. The loop ends once the input is used up.
    for (std::span rest(sound.samples); !rest.empty();) {
        const auto progress =
            resampler.resample_input(rest.first(std::min(piece, rest.size())), out);
        result.samples.insert(result.samples.end(), out.begin(), out.begin() + progress.produced);
        rest = rest.subspan(progress.used);
    }
    return result;
}

TEST(Resampler, AToneComesThroughSeamlesslyHoweverTheInputIsCut)
{
    // At 48001 Hz the ratio counts as whole, but the phase still drifts through a whole sample.
    for (const auto& [from, to] :
         {std::pair{44000, 44100}, {16000, 8000}, {7000, 8000}, {44100, 8000}, {48001, 16000}}) {
        for (const size_t piece : {7, 576, 5000}) {
            const Sound result = resample(tones(from, 1, from + 100, 200), to, piece);
            EXPECT_GT(signal_to_noise(tones(to, 1, to, 200), result, 0), 55)
                << from << " to " << to << " by " << piece;
        }
    }
}

TEST(Resampler, RemovesWhatTheOutputRateCannotHold)
{
    const Sound result = resample(tones(16000, 1, 4000, 6000, 30000), 8000, 576);
    EXPECT_LT(*std::max_element(result.samples.begin() + 20, result.samples.end()), 30);
}

TEST(Resampler, ClampsAnOvershoot)
{
    Sound step{7000, 1, std::vector<std::int16_t>(1400, 32767)};
    std::fill_n(step.samples.begin(), 700, -32768);
    const auto samples = resample(step, 8000, 576).samples;
    // Negative samples must all come before the others. An overshoot that wrapped round instead of
    // stopping at -32768 or 32767 would put the wrong sign on one side of the step.
    EXPECT_TRUE(std::ranges::is_partitioned(samples, [](int sample) { return sample < 0; }));
}

} // namespace
