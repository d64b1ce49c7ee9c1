/*
 * Checks how spectral lines become integers within a bit budget: the quantizer's power curve and
 * rounding, the search for a gain that meets a target length, and the reservoir that carries
 * unused bits on. Quantizer and BitCounter also serve as the yardstick for GainSearch.
 */
#include "mp3enc/quantization/bit_reservoir.h"
#include "mp3enc/quantization/gain_search.h"
#include "mp3enc/quantization/quantizer.h"

#include <gmock/gmock.h>

#include <cmath>
#include <random>

namespace {

using namespace mp3enc;
using namespace testing;

constexpr std::int64_t full_scale = 1LL << 32;

TEST(Quantizer, TheChordsStayCloseToTheCurveOverTheWholeRange)
{
    for (double x = 1; x < full_scale; x = std::ceil(x * 1.05))
        EXPECT_NEAR(pow_three_quarters(x) / (256 * std::pow(x, 0.75)), 0.975, 0.026) << x;

    // Chords run below a concave curve, so 256 * 256^0.75 = 16384 comes out one short. The last
    // case shows the cap at 2^32.
    EXPECT_EQ(pow_three_quarters(1), 255);
    EXPECT_EQ(pow_three_quarters(256), 16383);
    EXPECT_EQ(pow_three_quarters(65536), 1048574);
    EXPECT_EQ(pow_three_quarters(3 * full_scale), full_scale);
}

TEST(Quantizer, RoundsTheScaledPowerAtEveryGainThatTheTablesCanCode)
{
    for (const std::int64_t line : std::array<std::int64_t, 3>{-full_scale, 123456789, 1000}) {
        const Quantizer quantizer(Spectrum{line});
        for (int gain = 0; gain <= max_global_gain; ++gain) {
            // Sixteen steps of gain divide the value by 8. Adding 0.4054 before the floor rounds
            // up from a fraction of 0.5946 on.
            const double scaled =
                pow_three_quarters(std::abs(line)) * std::exp2(-32 - 0.1875 * (gain - 210));
            ASSERT_EQ(quantizer.fits(gain), scaled <= 8206) << line << " at " << gain;
            if (!quantizer.fits(gain))
                continue;
            Quantized out{};
            const auto values = quantizer.quantize_values(gain, out);
            EXPECT_EQ(out[0], std::floor(scaled + 0.4054)) << line << " at " << gain;
            // Zeros at the end are left out in pairs, so a lone nonzero line still counts as two
            // values.
            EXPECT_EQ(values.size(), out[0] ? 2 : 0);
        }
    }
}

TEST(GainSearch, EndsAtOrJustAboveTheLowestGainThatFitsFromWhereverItStarts)
{
    std::mt19937 random(1);
    GainSearch search(44100);
    const BitCounter counter(44100);
    GranuleChannel granule;
    for (int round = 0; round < 200; ++round) {
        const double level = std::exp2(14 + random() % 17);
        for (int line = 0; line < granule_size; ++line)
            granule.spectrum[line] = std::normal_distribution(0.0, level / (1 + line / 8))(random);
        const int target = 100 + random() % 3000;

        search.search_global_gain(granule, 0, target);

        EXPECT_LE(granule.part2_3_length, target);
        // Two steps finer has to overshoot, so the gain found is at most one step above the lowest
        // that fits.
        const auto finer =
            Quantizer(granule.spectrum).quantize_values(granule.global_gain - 2, granule.quantized);
        EXPECT_GT(counter.count(finer, granule.layout), target);
    }
}

TEST(BitReservoir, SavesATenthUntilNearlyFullAndStuffsWhatItCannotKeep)
{
    Settings settings;
    BitReservoir reservoir(settings);
    reservoir.reservoir_frame_begin(1664, 0);
    // A tenth of 748 is held back, leaving 673. Of the 75 bits saved, 3 are stuffed so that whole
    // bytes remain, 72 bits.
    EXPECT_EQ(reservoir.reservoir_max_bits(748), 673);
    reservoir.reservoir_adjust(748, 673);
    EXPECT_EQ(reservoir.reservoir_frame_end(), 75 % 8);

    reservoir.reservoir_frame_begin(1664, 72);
    reservoir.reservoir_adjust(4100, 0);
    // The reservoir holds at most 511 bytes, or 4088 bits, and the 84 beyond that are stuffed.
    EXPECT_EQ(reservoir.reservoir_frame_end(), 72 + 4100 - 4088);
    reservoir.reservoir_frame_begin(1664, 4088);
    // What lies above nine tenths of 4088, or 3679, is handed out on top: 748 + 409 = 1157.
    EXPECT_EQ(reservoir.reservoir_max_bits(748), 748 + 4088 - 3679);
}

TEST(BitReservoir, WhenOffPassesBitsOnOnlyWithinAFrame)
{
    Settings settings;
    set_kbps(settings, 320);
    BitReservoir reservoir(settings);
    reservoir.reservoir_frame_begin(8352, 0);
    // At 320 kbps no tenth is held back. The 92 bits left over are offered within the frame, and
    // at its end all of them are stuffed, not just the odd ones.
    EXPECT_EQ(reservoir.reservoir_max_bits(4092), 4092);
    reservoir.reservoir_adjust(4092, 4000);
    EXPECT_EQ(reservoir.reservoir_max_bits(4092), 4092 + 92);
    EXPECT_EQ(reservoir.reservoir_frame_end(), 92);
}

} // namespace
