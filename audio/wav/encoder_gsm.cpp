#include "audio/wav/encoder_gsm.h"

#include <gsm.h>

namespace audio {

PCMData EncoderGSM::make_block(const PCMData& sample)
{
    if (!same_pcm_format(sample.format, gsm_pcm_format))
        return {};
    return make_pcm(gsm_pcm_format, gsm_samples_per_block);
}

GSMData EncoderGSM::encode_block(const PCMData& block)
{
    // The byte that the two frames share is written with the second.
    constexpr int second_frame = gsm_block_align / 2;

    // libgsm only reads the samples, but doesn't say so.
    auto* samples = const_cast<gsm_signal*>(samples_of(block).data());
    GSMData coded{liba::SharedBuffer(gsm_block_align)};
    auto* bytes = reinterpret_cast<gsm_byte*>(coded.buffer.make_unique().data());
    gsm_encode(state_.get(), samples, bytes);
    gsm_encode(state_.get(), samples + gsm_samples_per_frame, bytes + second_frame);
    return coded;
}

} // namespace audio
