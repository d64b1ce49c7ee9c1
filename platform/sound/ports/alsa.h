/*
 * Declares the functions that open a named ALSA microphone or speaker, handing back either the
 * port or an error text.
 */
#pragma once

#include "platform/sound/ports/microphone.h"
#include "platform/sound/ports/opened.h"
#include "platform/sound/ports/speaker.h"

namespace platform {

Opened<Microphone> open_alsa_microphone(const std::string& name, const WaveFormat& format);
Opened<Speaker> open_alsa_speaker(const std::string& name, const WaveFormat& format);

} // namespace platform
