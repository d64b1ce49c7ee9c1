#include "mp3enc/analysis/polyphase.h"

#include "mp3enc/fixed_point.h"

// Written out, the sum takes 32 x 512 multiplications. Three steps bring that down to about 600:
// the cosine repeats every 64 samples, so the windowed samples are first added up into 64 phases;
// its symmetries fold those into 32; and what is left is a cosine transform, which has a fast form.

namespace mp3enc {
namespace {

constexpr int phase_count = 64;

template <std::size_t Size>
using Values = std::array<std::int64_t, Size>;

constexpr auto window = [] {
    Values<window_length> result{};
    for (int n = 0; n < window_length; ++n)
        result[n] = analysis_window(n);
    return result;
}();

// The scale is applied last, because the transform's inner values would not fit 64 bits with it.
constexpr auto output_scale =
    static_cast<std::int64_t>(subband_scale / (1 << window_fraction_bits));

std::int64_t sum_phase(std::span<const std::int16_t, window_length> samples, int phase)
{
    std::int64_t sum = 0;
    for (int turn = 0; turn < window_length / phase_count; ++turn) {
        const int n = turn * phase_count + phase;
        sum += window[n] * samples[window_length - 1 - n];
    }
    return sum;
}

/// The cosine is even around phase 16, and odd around phase 48, where it is zero.
TimeSlot fold_phases(std::span<const std::int16_t, window_length> samples)
{
    TimeSlot folded;
    folded[0] = sum_phase(samples, 16);
    for (int m = 1; m <= 16; ++m)
        folded[m] = sum_phase(samples, 16 + m) + sum_phase(samples, 16 - m);
    for (int m = 17; m < subband_count; ++m)
        folded[m] = sum_phase(samples, 16 + m) - sum_phase(samples, 80 - m);
    return folded;
}

/// 1 / (2 cos((2k + 1) pi / (2 Size))).
template <std::size_t Size>
constexpr auto half_secants = [] {
    Values<Size / 2> result{};
    for (std::size_t k = 0; k < Size / 2; ++k)
        result[k] = to_q14(0.5 / cos_degrees(90.0 * static_cast<double>(2 * k + 1) / Size));
    return result;
}();

/// out[k] = sum over m of in[m] cos((2k + 1) m pi / (2 Size)).
///
/// The even inputs are a transform of half the size as they stand. The odd ones become one when
/// each is added to the one before, since 2 cos a cos b = cos(a + b) + cos(a - b); the factor
/// 2 cos a is divided out afterwards.
template <std::size_t Size>
Values<Size> cosine_transform(const Values<Size>& in)
{
    if constexpr (Size == 1) {
        return in;
    } else {
        Values<Size / 2> even;
        Values<Size / 2> odd;
        for (std::size_t m = 0; m < Size / 2; ++m) {
            even[m] = in[2 * m];
            odd[m] = in[2 * m + 1] + (m > 0 ? in[2 * m - 1] : 0);
        }
        even = cosine_transform(even);
        odd = cosine_transform(odd);

        Values<Size> out;
        for (std::size_t k = 0; k < Size / 2; ++k) {
            const std::int64_t odd_part = multiply_q14(odd[k], half_secants<Size>[k]);
            out[k] = even[k] + odd_part;
            out[Size - 1 - k] = even[k] - odd_part;
        }
        return out;
    }
}

} // namespace

// Inlined into one piece, the recursion keeps its values in registers.
[[gnu::flatten]] void polyphase_step(std::span<const std::int16_t, window_length> samples,
                                     TimeSlot& out)
{
    const TimeSlot subbands = cosine_transform(fold_phases(samples));
    for (int k = 0; k < subband_count; ++k)
        out[k] = subbands[k] * output_scale;
}

} // namespace mp3enc
