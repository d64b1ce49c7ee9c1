#pragma once

#include "audio/flow/slices.h"
#include "platform/sound/wave_format.h"

namespace audio {

[[nodiscard]] inline platform::WaveFormat to_wave_format(const PCMFormat& format)
{
    return {format.channels, format.bits_per_sample, format.sample_rate};
}

} // namespace audio
