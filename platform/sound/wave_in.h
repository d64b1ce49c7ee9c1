#pragma once

#include "platform/messages/message_queue.h"
#include "platform/sound/wave_format.h"
#include "platform/sound/wave_header.h"

#include <memory>

// Capture. The program lends the driver empty buffers, and gets each back, in order, with a
// WaveInData message. What is heard while the driver has no buffer is lost. Any thread may call.

namespace platform {

class WaveIn;

struct WaveInClose {
    void operator()(WaveIn* device) const;
};

/// Letting go of it closes the device, and posts WaveInClose.
using WaveInHandle = std::unique_ptr<WaveIn, WaveInClose>;

/// Opens the microphone and posts WaveInOpen. Null, with the reason reported, if it won't open.
/// If the microphone goes away, every buffer is returned and WaveInClose is posted unasked.
[[nodiscard]] WaveInHandle waveInOpen(const WaveFormat& format, MessageQueue& client);

/// Empties the buffer and lends it. Its size is a whole number of frames.
void waveInAddBuffer(WaveIn& device, WaveHeader& header);

[[nodiscard]] bool waveInStart(WaveIn& device);

/// Returns all that has been heard, the last buffer partly filled. The empty ones stay.
void waveInStop(WaveIn& device);

/// Stops, and returns the empty buffers too.
void waveInReset(WaveIn& device);

} // namespace platform
