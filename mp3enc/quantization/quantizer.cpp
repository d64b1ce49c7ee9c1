#include "mp3enc/quantization/quantizer.h"

#include "mp3enc/fixed_point.h"
#include "mp3enc/huffman/tables.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace mp3enc {
namespace {

constexpr int full_scale_bits = 32;
constexpr std::uint64_t full_scale = std::uint64_t{1} << full_scale_bits;

struct Chord {
    std::uint64_t slope;
    std::uint64_t intercept;
};

/// In Q14. Chord n stands in for the curve from 4^n up to 4^(n + 1).
constexpr std::array<Chord, full_scale_bits / 2> chords{{
    {2556326, 1637977},
    {1807595, 4632900},
    {1278163, 13103820},
    {903797, 37063202},
    {639081, 104830566},
    {451898, 296505617},
    {319540, 838644530},
    {225949, 2372044938},
    {159770, 6709156245},
    {112974, 18976359508},
    {79885, 53673249963},
    {56487, 151810876070},
    {39942, 429385999709},
    {28243, 1214487008564},
    {19971, 3435087997676},
    {14121, 9715896068517},
}};

// Less than a half, because the decoder's power of 4/3 spreads the values apart again.
constexpr std::uint64_t rounding = to_q14(0.4054);

/// 2^(3/16 distance) in Q14, for every distance of a gain from the unity gain.
auto init_quant_tables()
{
    std::array<std::uint64_t, unity_gain + 1> steps{};
    for (int distance = 0; distance <= unity_gain; ++distance)
        steps[distance] = static_cast<std::uint64_t>(std::exp2(q14_bits + 0.1875 * distance));
    return steps;
}

/// What the powers are multiplied by below the unity gain, and divided by from there on. That way
/// it is never a fraction, and keeps its precision.
std::uint64_t step_of(int gain)
{
    static const auto steps = init_quant_tables();
    return steps[std::abs(gain - unity_gain)];
}

} // namespace

std::uint64_t pow_three_quarters(std::uint64_t x)
{
    if (x >= full_scale)
        return full_scale;
    const Chord& chord = chords[(std::bit_width(x | 1) - 1) / 2];
    return (chord.slope * x + chord.intercept) >> q14_bits;
}

// The zero lines at the end are left out, and so stay zero at every gain. Quantised, they would
// not quite: the chords make a zero 99, which rounds up to 1 at gains of 78 and below. Only a
// granule with far more bits than it needs goes that low (speech at 22050 Hz from 144 kbit/s on,
// or 30 dB down at 44100 Hz from 224 kbit/s on), and there leaving them out changes the stream:
// those lines are sent as zeros, not as ones.
Quantizer::Quantizer(const Spectrum& spectrum)
{
    while (length_ > 0 && spectrum[length_ - 1] == 0 && spectrum[length_ - 2] == 0)
        length_ -= 2;
    for (int line = 0; line < length_; ++line) {
        powers_[line] = pow_three_quarters(std::abs(spectrum[line]));
        peak_ = std::max(peak_, powers_[line]);
    }
}

bool Quantizer::fits(int gain) const
{
    constexpr std::uint64_t limit = (max_huffman_value * full_scale) << q14_bits;
    return gain >= unity_gain || peak_ <= limit / step_of(gain);
}

std::span<const std::int16_t> Quantizer::quantize_values(int gain, Quantized& out) const
{
    const std::uint64_t step = step_of(gain);
    const auto quantize_with = [&](auto scale_to_q14) {
        const auto quantize = [&](std::uint64_t power) {
            return static_cast<std::int16_t>((scale_to_q14(power) + rounding) >> q14_bits);
        };
        int length = length_;
        while (length > 0 && quantize(std::max(powers_[length - 1], powers_[length - 2])) == 0)
            length -= 2;
        std::transform(powers_.begin(), powers_.begin() + length, out.begin(), quantize);
        return std::span(out).first(length);
    };
    if (gain < unity_gain)
        return quantize_with([step](std::uint64_t x) { return (x * step) >> full_scale_bits; });
    return quantize_with(
        [step](std::uint64_t x) { return (x / step) >> (full_scale_bits - 2 * q14_bits); });
}

} // namespace mp3enc
