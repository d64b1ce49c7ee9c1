#pragma once

#include "mp3enc/frame.h"

#include <span>

namespace mp3enc {

/// A stretch of sound: one span for each channel, all of the same length.
using Samples = std::array<std::span<const std::int16_t>, max_channels>;

} // namespace mp3enc
