/*
 * Turns each whole block of a slice into a fixed number of 16-bit frames, so a block's place in
 * the output follows from its index alone.
 */
#include "audio/wav/decoder_adpcm.h"

#include "audio/wav/adpcm.h"

#include <algorithm>

namespace audio {

PCMData DecoderADPCM::decode_block(const ADPCMData& coded)
{
    const int channels = coded.format.channels;
    const int frames = adpcm_samples_per_block(coded.block_align, channels);
    // Leaving here also keeps a block size of zero from the division below.
    if (frames == 0)
        return {};

    const auto bytes = coded.buffer.bytes();
    // Bytes behind the last whole block are dropped.
    const int blocks = static_cast<int>(bytes.size()) / coded.block_align;
    PCMData decoded = make_pcm({channels, 16, coded.format.sample_rate}, blocks * frames);
    const auto samples = writable_samples_of(decoded);
    for (int i = 0; i < blocks; ++i) {
        const auto block = bytes.subspan(i * coded.block_align, coded.block_align);
        const auto place = samples.subspan(i * frames * channels, frames * channels);
        if (!adpcm_decode_block(block, place, channels))
            std::ranges::fill(place, 0);
    }
    return decoded;
}

} // namespace audio
