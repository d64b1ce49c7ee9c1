#pragma once

#include "base/files/resource.h"

#include <concepts>
#include <optional>
#include <vector>

// Little-endian numbers, as all of our file formats store them.

namespace liba {

/// The number at `offset`, which must lie inside `bytes`.
template <std::integral T>
[[nodiscard]] constexpr T load_le(std::span<const std::byte> bytes, size_t offset = 0)
{
    std::uint64_t value = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        value |= std::to_integer<std::uint64_t>(bytes[offset + i]) << (8 * i);
    return static_cast<T>(value);
}

template <std::integral T>
constexpr void store_le(std::span<std::byte> bytes, size_t offset, T value)
{
    for (size_t i = 0; i < sizeof(T); ++i)
        bytes[offset + i] = static_cast<std::byte>(static_cast<std::uint64_t>(value) >> (8 * i));
}

[[nodiscard]] inline bool read_exactly(ResourceReader& reader, std::span<std::byte> buffer)
{
    return reader.read(buffer) == buffer.size();
}

/// Larger than any skin or picture. A skin holds its pictures, and a picture for a large screen
/// takes more room than any text, so these get a limit of their own, above the one on texts
/// (`platform::largest_text_file`).
inline constexpr std::int64_t largest_binary_file = 128 << 20;

/// All of a reader that stands at its start; no bytes for a file that did not open. Nothing when it
/// can't be read to its end, or is larger than `largest_binary_file`.
[[nodiscard]] inline std::optional<std::vector<std::byte>> read_whole(ResourceReader& reader)
{
    if (reader.size() > largest_binary_file)
        return std::nullopt;
    std::vector<std::byte> bytes(reader.size());
    if (!read_exactly(reader, bytes))
        return std::nullopt;
    return bytes;
}

[[nodiscard]] inline bool write_exactly(ResourceWriter& writer, std::span<const std::byte> bytes)
{
    return writer.write(bytes) == bytes.size();
}

} // namespace liba
