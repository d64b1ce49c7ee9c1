#pragma once

#include "platform/sound/wave_format.h"

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

/// Where sound comes from. No call waits for sound. One thread at a time.
class Microphone {
public:
    virtual ~Microphone() = default;

    [[nodiscard]] virtual bool start() = 0;
    virtual void stop() = 0;

    /// The whole frames heard since the start or the last read. Nothing if the device is gone.
    [[nodiscard]] virtual std::optional<std::vector<std::byte>> read() = 0;

    /// How long it may be left alone between two reads.
    [[nodiscard]] virtual std::chrono::microseconds period() const = 0;
};

/// The device's microphone. Null, with the reason reported, if it won't open.
[[nodiscard]] std::unique_ptr<Microphone> open_microphone(const WaveFormat& format);

} // namespace platform
