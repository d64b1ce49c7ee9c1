#pragma once

#include <atomic>
#include <cstddef>
#include <span>
#include <vector>

namespace platform {

/// A buffer that goes back and forth between a program and a sound driver. While the driver has
/// it, the program may look at `is_done` only.
struct WaveHeader {
    std::vector<std::byte> buffer;
    std::size_t length = 0;           ///< How much of the buffer was recorded, or is to be played.
    std::atomic<bool> is_done = true; ///< False while the driver has it.

    [[nodiscard]] std::span<const std::byte> data() const
    {
        return std::span(buffer).first(length);
    }

    /// Appends as much as there is room for, and returns how much that was.
    std::size_t append(std::span<const std::byte> bytes);

    [[nodiscard]] bool is_full() const { return length == buffer.size(); }
};

} // namespace platform
