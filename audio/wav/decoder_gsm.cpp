#include "audio/wav/decoder_gsm.h"

#include <gsm.h>

namespace audio {

PCMData DecoderGSM::decode_block(const GSMData& coded)
{
    // The byte that the two frames share is read with the first.
    constexpr int second_frame = gsm_block_align / 2 + 1;

    const int blocks = static_cast<int>(coded.buffer.size()) / gsm_block_align;
    PCMData decoded = make_pcm(gsm_pcm_format, blocks * gsm_samples_per_block);
    decoded.buffer.fill(std::byte{0});

    // libgsm only reads the bytes, but doesn't say so.
    auto* bytes = reinterpret_cast<gsm_byte*>(const_cast<std::byte*>(coded.buffer.data()));
    gsm_signal* samples = writable_samples_of(decoded).data();
    for (int i = 0; i < blocks; ++i) {
        gsm_decode(state_.get(), bytes, samples);
        gsm_decode(state_.get(), bytes + second_frame, samples + gsm_samples_per_frame);
        bytes += gsm_block_align;
        samples += gsm_samples_per_block;
    }
    return decoded;
}

int DecoderGSM::blocks_for_frames(int frames) const
{
    return frames / gsm_samples_per_frame + (frames % gsm_samples_per_frame > 0 ? 1 : 0);
}

} // namespace audio
