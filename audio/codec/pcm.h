#pragma once

#include "audio/flow/slices.h"

#include <cstdint>
#include <span>

namespace audio {

/// Room for `frames` frames, not initialised.
[[nodiscard]] PCMData make_pcm(const PCMFormat& format, int frames);

/// The samples of a 16-bit slice.
[[nodiscard]] std::span<const std::int16_t> samples_of(const PCMData& slice);
[[nodiscard]] std::span<std::int16_t> writable_samples_of(PCMData& slice);

/// Cuts at most `frames` frames off the front of `slice` and returns them. Nothing is copied.
PCMData take_frames(PCMData& slice, int frames);

} // namespace audio
