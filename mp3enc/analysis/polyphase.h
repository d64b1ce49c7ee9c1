#pragma once

#include "mp3enc/analysis/analysis_window.h"
#include "mp3enc/frame.h"

#include <span>

namespace mp3enc {

/// One sample of each of the 32 subbands.
using TimeSlot = std::array<std::int64_t, subband_count>;

/// What a subband sample of the size of one input step is held as.
constexpr double subband_scale = (1 << 14) / 0.000002384;

/// The subband samples for the latest 512 input samples, the oldest first. With x[0] the newest
/// and C the analysis window,
///
///     out[k] = subband_scale * sum over n of C[n] x[n] cos((2k + 1) (n mod 64 - 16) pi / 64)
void polyphase_step(std::span<const std::int16_t, window_length> samples, TimeSlot& out);

} // namespace mp3enc
