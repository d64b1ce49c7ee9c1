#pragma once

#include "audio/codec/block_decoder_pcm.h"
#include "audio/mp3/mp3dec.h"

namespace audio {

/// Decodes the MPEG frame that each slice begins with. Damaged frames are skipped, and so are those
/// at 12000, 16000 and 32000 Hz.
class DecoderMP3 final : public BlockDecoderPCM<MP3Data> {
private:
    PCMData decode_block(const MP3Data& coded) override;

    Mp3Dec context_ = mp3dec_create();
};

} // namespace audio
