/*
 * Encodes GSM block by block with a single codec state.
 */
#pragma once

#include "audio/codec/block_encoder_pcm.h"
#include "audio/encoder.h"
#include "audio/wav/gsm_state.h"

namespace audio {

/// Codes 16-bit mono at 8000 Hz as GSM 6.10.
class EncoderGSM final : public BlockEncoderPCM<GSMData>, public Encoder {
public:
    [[nodiscard]] int get_bitrate() const override { return gsm_bytes_per_second * 8; }

private:
    PCMData make_block(const PCMData& sample) override;
    GSMData encode_block(const PCMData& block) override;

    // Carries over from frame to frame, so blocks must be encoded in stream order.
    GSMState state_ = make_gsm_state();
};

} // namespace audio
