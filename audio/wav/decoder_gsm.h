#pragma once

#include "audio/codec/block_decoder_pcm.h"
#include "audio/wav/gsm_state.h"

namespace audio {

/// Decodes GSM 6.10. Bytes behind a slice's last whole block are ignored.
class DecoderGSM final : public BlockDecoderPCM<GSMData> {
private:
    PCMData decode_block(const GSMData& coded) override;
    [[nodiscard]] int blocks_for_frames(int frames) const override;

    GSMState state_ = make_gsm_state();
};

} // namespace audio
