#pragma once

#include "mp3enc/settings.h"

namespace mp3enc {

/// The highest frequency, in Hz, that the stream has the bits to code well. Dropping what lies
/// above it leaves more bits for the rest.
[[nodiscard]] float choose_lowpass(const Settings& settings);

/// Sets the settings' `lowpass_band` from their `lowpass`.
void init_band_filter(Settings& settings);

} // namespace mp3enc
