#pragma once

#include "platform/sound/ports/microphone.h"
#include "platform/sound/ports/opened.h"

namespace platform {

/// Hears a PCM WAV file in real time, from its beginning at every start, and then the silence of a
/// quiet room, which goes on as a microphone does.
Opened<Microphone> open_file_microphone(const std::string& path, const WaveFormat& format);

} // namespace platform
