#pragma once

#include "platform/messages/message_queue.h"
#include "platform/sound/wave_format.h"
#include "platform/sound/wave_header.h"

#include <memory>

// Playback. The program lends the driver filled buffers, and gets each back, in order, with a
// WaveOutDone message once the speaker has taken all of it. Any thread may call.

namespace platform {

class WaveOut;

struct WaveOutClose {
    void operator()(WaveOut* device) const;
};

/// Letting go of it posts WaveOutClose, and waits the moment that the speaker needs to play out the
/// buffers already returned.
using WaveOutHandle = std::unique_ptr<WaveOut, WaveOutClose>;

inline constexpr std::uint16_t full_volume = 0xFFFF;

/// Opens the speaker and posts WaveOutOpen. Null, with the reason reported, if it won't open.
[[nodiscard]] WaveOutHandle waveOutOpen(const WaveFormat& format, MessageQueue& client);

/// Lends a buffer, to have its whole frames played. False, and not lent, once the speaker has gone
/// away; the buffers that the driver had at that moment come back unplayed.
[[nodiscard]] bool waveOutWrite(WaveOut& device, WaveHeader& header);

void waveOutPause(WaveOut& device);
void waveOutRestart(WaveOut& device);

/// Falls silent at once, and returns every buffer.
void waveOutReset(WaveOut& device);

/// Scales this stream only, in all its channels. At `full_volume` the samples pass untouched.
void waveOutSetVolume(WaveOut& device, std::uint16_t volume);

} // namespace platform
