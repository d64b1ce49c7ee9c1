/*
 * Checks and describes PCM formats, and converts samples between stored bytes and signed 32-bit
 * values. Loading and storing both align a sample with the top bits and share one sign rule, so a
 * stored sample survives the round trip unchanged.
 */
#include "platform/sound/wave_format.h"

namespace platform {
namespace {

constexpr int max_channels = 8;
constexpr int max_sample_size = 4;
constexpr int min_sample_rate = 1'000;
constexpr int max_sample_rate = 384'000;

/// Flipping the top bit turns an unsigned sample into a signed one, and back.
std::uint32_t sign_flip(std::size_t sample_size)
{
    // At 8 bits the stored middle value 0x80 thus loads as 0.
    return sample_size == 1 ? 0x8000'0000 : 0;
}

} // namespace

bool WaveFormat::is_supported() const
{
    // The test for whole bytes is needed because sample_size() rounds down: 12 bits would pass as
    // 1 byte.
    return channels >= 1 && channels <= max_channels && bits_per_sample % 8 == 0 &&
           sample_size() >= 1 && sample_size() <= max_sample_size &&
           sample_rate >= min_sample_rate && sample_rate <= max_sample_rate;
}

std::string WaveFormat::describe() const
{
    return std::to_string(sample_rate) + " Hz, " + std::to_string(bits_per_sample) + " bits, " +
           (channels == 1 ? "mono" : std::to_string(channels) + " channels");
}

std::int32_t load_sample(std::span<const std::byte> bytes)
{
    std::uint32_t bits = 0;
    // Each byte enters at the top and pushes the earlier ones down: 34 12 (hex) gives 0x34000000,
    // then 0x12340000.
    for (const std::byte byte : bytes)
        bits = bits >> 8 | std::to_integer<std::uint32_t>(byte) << 24;
    return static_cast<std::int32_t>(bits ^ sign_flip(bytes.size()));
}

void store_sample(std::span<std::byte> bytes, std::int32_t sample)
{
    std::uint32_t bits = static_cast<std::uint32_t>(sample) ^ sign_flip(bytes.size());
    // Fills from the last byte back, starting with the top bits, and drops what doesn't fit:
    // 0x12345678 at 16 bits is stored as 34 12 (hex).
    for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte, bits <<= 8)
        *byte = static_cast<std::byte>(bits >> 24);
}

} // namespace platform
