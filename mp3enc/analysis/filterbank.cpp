/*
 * Takes each granule of each channel through the polyphase filter, the MDCT and the alias
 * reduction, in that order. Every MDCT spans two granules, so the subband samples of the last one
 * are kept between calls. Frames therefore have to come in order, and the very first granule is
 * paired with silence.
 */
#include "mp3enc/analysis/filterbank.h"

#include <algorithm>

namespace mp3enc {
namespace {

void split_into_subbands(std::span<const std::int16_t> samples, SubbandBlock& block)
{
    // Each slot moves the window on by 32 samples. The last one, slot 17, starts at 544 and ends
    // at 1056, which is 480 past the granule's 576.
    for (int slot = 0; slot < slot_count; ++slot)
        polyphase_step(samples.subspan(slot * subband_count).first<window_length>(), block[slot]);

    // The odd subbands come out with their frequencies upside down. Negating every other sample
    // turns them round.
    for (int slot = 1; slot < slot_count; slot += 2) {
        for (int subband = 1; subband < subband_count; subband += 2)
            block[slot][subband] = -block[slot][subband];
    }
}

} // namespace

Filterbank::Filterbank(const Settings& settings)
    : channels_(settings.channels)
    , granules_(settings.granules)
    , lowpass_band_(settings.lowpass_band)
{}

void Filterbank::analyze_granules(const Samples& samples, Frame& frame)
{
    for (int granule = 0; granule < granules_; ++granule) {
        // Flipped once for all channels, before any is filled, so the older block is overwritten
        // and the newer becomes the previous one.
        current_ = 1 - current_;
        for (int channel = 0; channel < channels_; ++channel) {
            auto& blocks = history_[channel];
            split_into_subbands(samples[channel].subspan(granule * granule_size), blocks[current_]);
            transform(blocks[1 - current_], blocks[current_],
                      frame.granules[granule][channel].spectrum);
        }
    }
}

void Filterbank::transform(const SubbandBlock& previous, const SubbandBlock& current,
                           Spectrum& spectrum) const
{
    for (int subband = 0; subband < lowpass_band_; ++subband) {
        const auto lines = std::span(spectrum).subspan(subband * slot_count).first<slot_count>();
        mdct_long_block(previous, current, subband, lines);
    }
    std::fill(spectrum.begin() + lowpass_band_ * slot_count, spectrum.end(), 0);

    // The border at the cutoff is included, so eight lines above it can become nonzero. With all
    // 32 subbands in use the last border is the one below subband 31.
    for (int subband = 1; subband <= std::min(lowpass_band_, subband_count - 1); ++subband)
        reduce_aliasing(spectrum, subband);
}

} // namespace mp3enc
