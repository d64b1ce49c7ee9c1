#pragma once

#include <string_view>

namespace platform {

/// Plays the PCM WAV file at a path of the device, and returns when it has been heard. False if
/// there is no such file, or no speaker.
bool sndPlaySound(std::u16string_view path);

} // namespace platform
