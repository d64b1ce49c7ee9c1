#pragma once

#include "platform/drawing/bitmap.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

namespace platform {

/// The system's decoder for BMP, GIF and JPEG pictures. Every pixel comes out opaque. The result
/// is empty for another format, a broken picture, a size that a bitmap cannot have, a picture
/// whose decoding `budget` can't afford, and one that would cost the decoder far more than its
/// pixels: for that, one line names the file by `name`, if it is given.
[[nodiscard]] Bitmap DecompressImage(std::span<const std::byte> file, PixelBudget& budget,
                                     std::string_view name = {});

/// The size that the header of a BMP, GIF or JPEG file gives, read from the file's first bytes.
/// Nothing when they hold no such header.
[[nodiscard]] std::optional<Size> image_size(std::span<const std::byte> beginning);

/// Writes the colours of `bitmap` to a file of the host, in place of the file or link that has the
/// name, as `replace_host_file` does. False if that fails.
[[nodiscard]] bool write_png(const Bitmap& bitmap, const std::filesystem::path& path);

} // namespace platform
