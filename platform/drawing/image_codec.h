#pragma once

#include "platform/drawing/bitmap.h"

#include <cstddef>
#include <filesystem>
#include <span>

namespace platform {

/// The system's decoder for BMP, GIF and JPEG pictures. Every pixel comes out opaque. The result
/// is empty for another format, a broken picture, a size that a bitmap cannot have, and a picture
/// whose decoding `budget` can't afford.
[[nodiscard]] Bitmap DecompressImage(std::span<const std::byte> file, PixelBudget& budget);

/// Writes the colours of `bitmap` to a file of the host, in place of the file or link that has the
/// name, as `replace_host_file` does. False if that fails.
[[nodiscard]] bool write_png(const Bitmap& bitmap, const std::filesystem::path& path);

} // namespace platform
