#pragma once

#include "audio/flow/slices.h"

#include <memory>

struct gsm_state;

namespace audio {

// GSM 6.10 as WAV files hold it: two frames of 32.5 bytes to a block.
constexpr PCMFormat gsm_pcm_format{1, 16, 8000};
constexpr int gsm_block_align = 65;
constexpr int gsm_samples_per_frame = 160;
constexpr int gsm_samples_per_block = 2 * gsm_samples_per_frame;
constexpr int gsm_bytes_per_second =
    gsm_block_align * gsm_pcm_format.sample_rate / gsm_samples_per_block;

using GSMState = std::unique_ptr<gsm_state, void (*)(gsm_state*)>;

/// A libgsm coder that alternates between the two halves of a block, so it is called in pairs.
[[nodiscard]] GSMState make_gsm_state();

} // namespace audio
