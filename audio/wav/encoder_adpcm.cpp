/*
 * Cuts PCM into blocks of the size that make_block settles on, and codes each block once per
 * predictor to keep the closest result. make_block has to come first, as encode_block sizes its
 * buffers by block_align_.
 */
#include "audio/wav/encoder_adpcm.h"

#include "audio/wav/adpcm.h"

#include <climits>

namespace audio {

PCMData EncoderADPCM::make_block(const PCMData& sample)
{
    const PCMFormat& format = sample.format;
    const int block_align =
        block_align_ != 0 ? block_align_ : adpcm_block_align(format.sample_rate, format.channels);
    const int frames = adpcm_samples_per_block(block_align, format.channels);
    if (format.bits_per_sample != 16 || frames == 0)
        return {};

    // From here on the size stays, even if a later sample has another rate.
    block_align_ = block_align;
    bitrate_ = static_cast<int>(std::int64_t{block_align} * format.sample_rate / frames * CHAR_BIT);
    return make_pcm(format, frames);
}

ADPCMData EncoderADPCM::encode_block(const PCMData& block)
{
    const int channels = block.format.channels;
    liba::SharedBuffer best(block_align_);
    liba::SharedBuffer trial(block_align_);
    int least_error = INT_MAX;
    for (int predictor = 0; predictor < std::ssize(adpcm_coefficients); ++predictor) {
        const int error =
            adpcm_encode_block(samples_of(block), trial.make_unique(), channels, predictor);
        // Compares the largest single error, and a tie keeps the earlier predictor. After the
        // swap, the next trial overwrites the old best.
        if (error < least_error) {
            least_error = error;
            std::swap(best, trial);
        }
    }
    return {best, {channels, adpcm_bits_per_sample, block.format.sample_rate}, block_align_};
}

} // namespace audio
