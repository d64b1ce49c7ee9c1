#pragma once

#include "platform/sound/wave_format.h"

#include <chrono>
#include <memory>
#include <optional>

namespace platform {

/// Where sound goes. Only the destructor waits: until all that was taken has been heard. One
/// thread at a time.
class Speaker {
public:
    virtual ~Speaker() = default;

    /// Takes as many whole frames as it has room for now, and returns their size in bytes. Nothing
    /// if the device is gone.
    [[nodiscard]] virtual std::optional<std::size_t> write(std::span<const std::byte> frames) = 0;

    /// Falls silent until the next write, and loses nothing.
    virtual void pause() = 0;

    /// Forgets what it has taken but not played yet.
    virtual void discard() = 0;

    /// How long it may be left alone between two writes.
    [[nodiscard]] virtual std::chrono::microseconds period() const = 0;
};

/// The device's speaker. Null, with the reason reported, if it won't open.
[[nodiscard]] std::unique_ptr<Speaker> open_speaker(const WaveFormat& format);

} // namespace platform
