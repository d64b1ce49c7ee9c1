#pragma once

#include "audio/codec/block_encoder_pcm.h"
#include "audio/encoder.h"

#include <atomic>

namespace audio {

/// Codes 16-bit mono or stereo as Microsoft ADPCM, each block with the predictor that suits it
/// best.
class EncoderADPCM final : public BlockEncoderPCM<ADPCMData>, public Encoder {
public:
    /// Asks, before the first slice, for blocks of this many bytes; 0 is the usual size for the
    /// sample rate. A file takes one size only: see `FileWriterWAVADPCM::get_block_align`.
    void set_block_align(int block_align) { block_align_ = block_align; }

    [[nodiscard]] int get_bitrate() const override { return bitrate_; }

private:
    PCMData make_block(const PCMData& sample) override;
    ADPCMData encode_block(const PCMData& block) override;

    int block_align_ = 0;
    std::atomic<int> bitrate_ = 0;
};

} // namespace audio
