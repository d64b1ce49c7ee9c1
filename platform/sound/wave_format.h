#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace platform {

/// Interleaved little-endian PCM: unsigned at 8 bits, signed at 16, 24 and 32.
struct WaveFormat {
    int channels = 0;
    int bits_per_sample = 0;
    int sample_rate = 0;

    [[nodiscard]] std::size_t sample_size() const { return bits_per_sample / 8; }
    [[nodiscard]] std::size_t frame_size() const { return channels * sample_size(); }

    /// Whether this is a format that a sound device could have at all.
    [[nodiscard]] bool is_supported() const;

    /// For a person to read.
    [[nodiscard]] std::string describe() const;
};

/// The sample that fills `bytes`, widened to 32 bits so that all widths have the same full scale.
[[nodiscard]] std::int32_t load_sample(std::span<const std::byte> bytes);

/// The reverse of load_sample.
void store_sample(std::span<std::byte> bytes, std::int32_t sample);

} // namespace platform
