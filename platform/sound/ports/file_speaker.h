#pragma once

#include "platform/sound/ports/opened.h"
#include "platform/sound/ports/speaker.h"

namespace platform {

/// Plays in real time into the first of 001.wav, 002.wav, ... that isn't in `folder` yet.
Opened<Speaker> open_file_speaker(const std::string& folder, const WaveFormat& format);

/// Plays in real time into nothing.
Opened<Speaker> open_unheard_speaker(const std::string& name, const WaveFormat& format);

} // namespace platform
