#pragma once

#include <cstdint>
#include <span>

namespace platform {

/// Encoders write one scan, or one for each component, and a handful to a dozen or so for a
/// progressive picture. The decoder goes over every block of a scan's components again for each
/// scan, whatever it holds, so that its work is the picture's pixels times its scans, and a small
/// file of many empty scans costs as much as a great many pictures. This leaves five times the most
/// that encoders write.
inline constexpr int most_jpeg_scans = 64;

/// Whether a JPEG file is one that the decoder may be given: each Huffman table has at most 256
/// codes, each scan uses only tables that stand before it, and there are at most `most_jpeg_scans`
/// scans. The decoder takes the tables for granted, and goes outside them otherwise.
[[nodiscard]] bool is_safe_jpeg(std::span<const std::uint8_t> jpeg);

} // namespace platform
