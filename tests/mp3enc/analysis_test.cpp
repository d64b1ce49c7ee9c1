/*
 * Checks the fast filterbank against sums written straight from the formulas. The polyphase and
 * MDCT steps are tested alone, then together, by sending a tone through a real encoder's
 * filterbank and looking at the spectrum that comes out.
 */
#include "mp3_support/mp3_support.h"
#include "mp3enc/encoder.h"
#include "mp3enc/state.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace {

using namespace mp3enc;
using std::numbers::pi;

// Weighs the sample that lies n places before the newest. Samples are stored oldest first, hence
// the index 511 - n below.
double polyphase_weight(int subband, int n)
{
    return std::ldexp(analysis_window(n), -21) * 16384 / 0.000002384 *
           std::cos((2 * subband + 1) * (n % 64 - 16) * pi / 64);
}

TEST(Polyphase, EqualsTheDirectSumEvenForTheLoudestInputOfEachSubband)
{
    for (int loudest = 0; loudest < subband_count; ++loudest) {
        std::array<std::int16_t, window_length> samples;
        // No product comes out positive, so nothing cancels, and 16-bit samples drive this subband
        // to about its largest value.
        for (int n = 0; n < window_length; ++n)
            samples[511 - n] = polyphase_weight(loudest, n) > 0 ? -32768 : 32767;
        TimeSlot fast;
        polyphase_step(samples, fast);

        for (int subband = 0; subband < subband_count; ++subband) {
            double direct = 0;
            for (int n = 0; n < window_length; ++n)
                direct += polyphase_weight(subband, n) * samples[511 - n];
            EXPECT_NEAR(fast[subband], direct, 0.001 * 32768 * subband_scale) << loudest;
        }
    }
}

TEST(Mdct, EqualsTheDirectSum)
{
    constexpr int subband = 5;
    std::mt19937_64 random(1);
    std::uniform_int_distribution<std::int64_t> full_scale(-(1LL << 48), 1LL << 48);
    std::array<SubbandBlock, 2> blocks{};
    for (int round = 0; round < 20; ++round) {
        // The window spans two blocks of 18 slots, so n = 20 lands in slot 2 of the second one.
        for (int n = 0; n < 36; ++n)
            blocks[n / 18][n % 18][subband] = full_scale(random);
        std::array<std::int64_t, 18> fast;
        mdct_long_block(blocks[0], blocks[1], subband, fast);

        double signal = 0;
        double error = 0;
        for (int k = 0; k < 18; ++k) {
            double direct = 0;
            for (int n = 0; n < 36; ++n) {
                direct += 8 * 0.000002384 / 9 * std::sin(pi * (n + 0.5) / 36) *
                          blocks[n / 18][n % 18][subband] *
                          std::cos(pi * (2 * n + 19) * (2 * k + 1) / 72);
            }
            signal += direct * direct;
            error += std::pow(fast[k] - direct, 2);
        }
        EXPECT_LT(std::sqrt(error / signal), 0.005);
    }
}

TEST(Filterbank, PutsAToneOnItsLineAndNothingAboveTheLowpass)
{
    const auto encoder = create(44100, 1, 64);
    const auto tone = test::mp3::tones(44100, 1, 2000, 1000, 20000).samples;
    const auto frame = std::make_unique<Frame>();
    encoder->state->filterbank.analyze_granules({tone}, *frame);

    const Spectrum& spectrum = frame->granules[1][0].spectrum;
    const auto* peak = std::ranges::max_element(spectrum, {}, [](auto x) { return std::abs(x); });
    EXPECT_THAT(peak - spectrum.begin(), testing::AnyOf(25, 26));
    EXPECT_NEAR(std::abs(*peak), 2e9, 0.6e9);

    // Alias reduction reaches eight lines into the first silent subband.
    EXPECT_NE(spectrum[20 * 18], 0);
    // The lowpass leaves 20 of 32 subbands, so all 208 lines past the reach of alias reduction
    // have to be exactly zero.
    EXPECT_EQ(std::count(spectrum.begin() + 20 * 18 + 8, spectrum.end(), 0), 12 * 18 - 8);
}

} // namespace
