#include "mp3enc/quantization/rate_loop.h"

#include "mp3enc/fixed_point.h"

#include <algorithm>

namespace mp3enc {
namespace {

/// Left and right are mostly alike, so their difference is small and cheap to code.
void to_mid_side(Spectrum& left, Spectrum& right)
{
    constexpr std::int64_t scale = to_q14(1 / std::numbers::sqrt2);
    for (int line = 0; line < granule_size; ++line) {
        const std::int64_t sum = left[line] + right[line];
        const std::int64_t difference = left[line] - right[line];
        left[line] = multiply_q14(sum, scale);
        right[line] = multiply_q14(difference, scale);
    }
}

} // namespace

RateLoop::RateLoop(const Settings& settings)
    : settings_(settings)
    , reservoir_(settings)
    , search_(settings.output_rate)
{}

void RateLoop::allocate_frame_bits(Frame& frame, int free_bits)
{
    // Whole bytes, so they divide evenly among two granules of two channels.
    const int mean_bits = (frame.bits - 8 * settings_.side_info_bytes) / settings_.granules;

    reservoir_.reservoir_frame_begin(frame.bits, free_bits);
    for (Granule& granule : std::span(frame.granules).first(settings_.granules)) {
        if (frame.mid_side)
            to_mid_side(granule[0].spectrum, granule[1].spectrum);
        const int target_bits = granule_target_bits(mean_bits);
        for (int channel = 0; channel < settings_.channels; ++channel) {
            search_.search_global_gain(granule[channel], channel, target_bits);
            reservoir_.reservoir_adjust(mean_bits / settings_.channels,
                                        granule[channel].part2_3_length);
        }
    }
    frame.stuffing_bits = reservoir_.reservoir_frame_end();
}

// With no model of hearing to tell which of mid and side needs more, they get the same. The cap
// comes before the division, so that the two together get no more than one channel may have.
// Divided first, each could have that much: wherever a granule is offered more than the cap (at the
// highest bit rates, or from a full reservoir), stereo would spend up to twice the bits.
int RateLoop::granule_target_bits(int mean_bits) const
{
    return std::min(reservoir_.reservoir_max_bits(mean_bits), max_granule_bits) /
           settings_.channels;
}

} // namespace mp3enc
