#pragma once

#include "audio/codec/block_decoder_pcm.h"

namespace audio {

/// Decodes Microsoft ADPCM. A damaged block becomes silence of the same length.
class DecoderADPCM final : public BlockDecoderPCM<ADPCMData> {
private:
    PCMData decode_block(const ADPCMData& coded) override;
};

} // namespace audio
