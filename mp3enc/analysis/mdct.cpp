#include "mp3enc/analysis/mdct.h"

#include "mp3enc/fixed_point.h"

// The cosine's symmetries fold the 36 windowed samples into 9 pairs. Rotating each pair leaves a
// cosine and a sine transform of 9 points, and the lines are the sums and differences of the two.

namespace mp3enc {
namespace {

constexpr int pair_count = slot_count / 2;
constexpr int weight_bits = 30;

using Nine = std::array<std::int64_t, pair_count>;

/// Pair i is rotated by 45 degrees more than the window's angle at sample i. The rotation's cosine
/// is part of the window's weights, which leaves only its tangent to multiply by.
struct Fold {
    std::int64_t outer; ///< Weighs a sample that is i from an end of the window,
    std::int64_t inner; ///< and one that is i from its middle.
    std::int64_t tangent;
};

constexpr auto folds = [] {
    // From the subbands' scale to the spectrum's, with the 2 / 18 that the decoder expects.
    constexpr double full_scale = 32768 * subband_scale;
    constexpr double scale = 0x1p32 / full_scale * 2 / slot_count * (1 << weight_bits);

    std::array<Fold, pair_count> result{};
    for (int i = 0; i < pair_count; ++i) {
        const double angle = 2.5 * (2 * i + 1);
        const double cosine = cos_degrees(45 + angle);
        result[i] = {.outer = static_cast<std::int64_t>(scale * cosine * sin_degrees(angle)),
                     .inner = static_cast<std::int64_t>(scale * cosine * cos_degrees(angle)),
                     .tangent = to_q14(sin_degrees(45 + angle) / cosine)};
    }
    return result;
}();

template <int Degrees>
std::int64_t times_cos(std::int64_t value)
{
    constexpr std::int64_t cosine = to_q14(cos_degrees(Degrees));
    return multiply_q14(value, cosine);
}

/// out[j] = sum over m of x[m] cos(j (2m + 1) 10 degrees). The even outputs see only the sums of
/// inputs that mirror each other, the odd ones only their differences.
Nine cosine_transform(const Nine& x)
{
    const std::array s{x[0] + x[8], x[1] + x[7], x[2] + x[6], x[3] + x[5]};
    const std::array d{x[0] - x[8], x[1] - x[7], x[2] - x[6], x[3] - x[5]};
    const std::int64_t even = (s[1] >> 1) - x[4];
    const std::int64_t odd = times_cos<30>(d[1]);
    return {
        s[0] + s[1] + s[2] + s[3] + x[4],
        times_cos<10>(d[0]) + times_cos<50>(d[2]) + times_cos<70>(d[3]) + odd,
        times_cos<20>(s[0]) - times_cos<80>(s[2]) - times_cos<40>(s[3]) + even,
        times_cos<30>(d[0] - d[2] - d[3]),
        times_cos<40>(s[0]) - times_cos<20>(s[2]) + times_cos<80>(s[3]) - even,
        times_cos<50>(d[0]) - times_cos<70>(d[2]) + times_cos<10>(d[3]) - odd,
        ((s[0] + s[2] + s[3]) >> 1) - s[1] - x[4],
        times_cos<70>(d[0]) + times_cos<10>(d[2]) - times_cos<50>(d[3]) - odd,
        times_cos<80>(s[0]) + times_cos<40>(s[2]) - times_cos<20>(s[3]) - even,
    };
}

// The cosines and sines of the angles whose tangents are -0.6, -0.535, -0.33, -0.185, -0.095,
// -0.041, -0.0142 and -0.0037.
constexpr std::array<std::int64_t, 8> alias_cosines{14049, 14446, 15558, 16110,
                                                    16310, 16370, 16382, 16383};
constexpr std::array<std::int64_t, 8> alias_sines{-8429, -7728, -5134, -2980,
                                                  -1549, -671,  -232,  -60};

} // namespace

void mdct_long_block(const SubbandBlock& previous, const SubbandBlock& current, int subband,
                     std::span<std::int64_t, slot_count> out)
{
    Nine cosine_input;
    Nine sine_input;
    for (int i = 0; i < pair_count; ++i) {
        const int mirror = slot_count - 1 - i;
        const auto [outer, inner, tangent] = folds[i];
        const std::int64_t rising =
            (outer * previous[i][subband] - inner * previous[mirror][subband]) >> weight_bits;
        const std::int64_t falling =
            (-outer * current[mirror][subband] - inner * current[i][subband]) >> weight_bits;

        // With every other input negated, a cosine transform is the sine transform, backwards.
        const int m = pair_count - 1 - i;
        cosine_input[m] = multiply_q14(falling, tangent) + rising;
        sine_input[m] = (falling - multiply_q14(rising, tangent)) * (m % 2 == 0 ? 1 : -1);
    }

    const Nine cosines = cosine_transform(cosine_input);
    const Nine sines = cosine_transform(sine_input);
    out.front() = cosines[0];
    for (int j = 1; j < pair_count; ++j) {
        out[2 * j - 1] = cosines[j] + sines[pair_count - j];
        out[2 * j] = cosines[j] - sines[pair_count - j];
    }
    out.back() = sines[0];
}

void reduce_aliasing(Spectrum& spectrum, int subband)
{
    const int border = subband * slot_count;
    for (int i = 0; i < std::ssize(alias_cosines); ++i) {
        const std::int64_t below = spectrum[border - 1 - i];
        const std::int64_t above = spectrum[border + i];
        spectrum[border - 1 - i] = (below * alias_cosines[i] + above * alias_sines[i]) >> q14_bits;
        spectrum[border + i] = (above * alias_cosines[i] - below * alias_sines[i]) >> q14_bits;
    }
}

} // namespace mp3enc
