#pragma once

#include "platform/geometry.h"

#include <string>

// Pictures made byte by byte, where no program of others writes what a test wants.

namespace test {

/// A JPEG segment: its marker, its length and `content`.
std::string jpeg_segment(char marker, const std::string& content);

/// A GIF of `size` whose one frame holds `codes` codes, each of them the newest string of the
/// table, one pixel longer than the one before. The n-th since the table was cleared yields n + 1
/// pixels, so that a few kilobytes yield millions.
std::string gif_of_long_strings(platform::Size size, int codes);

/// A GIF that the GIF library's own tool makes of `size` pixels, each coloured by `color_of`.
std::string gif_from_encoder(platform::Size size, std::uint32_t (*color_of)(platform::Point));

} // namespace test
