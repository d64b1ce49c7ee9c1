#include "mp3enc/quantization/gain_search.h"

#include <cstdlib>

namespace mp3enc {
namespace {

/// More than any granule may have, so that the search moves on to coarser steps.
constexpr int impossible_bits = 100'000;

void init_granule(GranuleChannel& granule)
{
    granule.global_gain = unity_gain;
    granule.part2_3_length = 0;
    granule.layout = {};
}

} // namespace

GainSearch::GainSearch(int sample_rate)
    : counter_(sample_rate)
{}

void GainSearch::search_global_gain(GranuleChannel& granule, int channel, int target_bits)
{
    init_granule(granule);
    const Quantizer quantizer(granule.spectrum);
    if (quantizer.is_silent())
        return;

    const int start = last_gain_[channel];
    const int end = close_in(granule, quantizer, start, target_bits);
    first_step_ = std::abs(end - start) >= long_step ? long_step : short_step;
    last_gain_[channel] = granule.global_gain;

    while (granule.part2_3_length > target_bits)
        count_quantized_bits(granule, quantizer, granule.global_gain + 1);
}

void GainSearch::count_quantized_bits(GranuleChannel& granule, const Quantizer& quantizer,
                                      int gain) const
{
    granule.global_gain = gain;
    granule.part2_3_length =
        quantizer.fits(gain)
            ? counter_.count(quantizer.quantize_values(gain, granule.quantized), granule.layout)
            : impossible_bits;
}

// Strides toward the target, and from the moment it has stepped over it, halves the stride.
int GainSearch::close_in(GranuleChannel& granule, const Quantizer& quantizer, int gain,
                         int target_bits) const
{
    int step = first_step_;
    int last_direction = 0;
    bool overshot = false;
    while (gain >= 0 && gain <= max_global_gain) {
        count_quantized_bits(granule, quantizer, gain);
        if (step == 1 || granule.part2_3_length == target_bits)
            break;
        const int direction = granule.part2_3_length > target_bits ? 1 : -1;
        overshot = overshot || direction == -last_direction;
        if (overshot)
            step /= 2;
        gain += direction * step;
        last_direction = direction;
    }
    return gain;
}

} // namespace mp3enc
