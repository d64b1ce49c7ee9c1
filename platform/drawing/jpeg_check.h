#pragma once

#include <cstdint>
#include <span>

namespace platform {

/// Whether each Huffman table of a JPEG file has at most 256 codes, and each scan uses only tables
/// that stand before it. The decoder takes both for granted, and goes outside its tables otherwise.
[[nodiscard]] bool has_sound_huffman_tables(std::span<const std::uint8_t> jpeg);

} // namespace platform
