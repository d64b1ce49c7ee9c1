#pragma once

#include "platform/drawing/color.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace skinner {

enum class PngColorType : std::uint8_t { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };

/// What a PNG file says about its pixels.
struct PngInfo {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    unsigned bit_depth = 0;
    PngColorType color_type = PngColorType::Grey;
    bool interlaced = false;
    std::vector<platform::Color> palette;
    std::vector<std::uint8_t> palette_alphas;                   ///< Further entries are opaque.
    std::optional<std::array<unsigned, 3>> transparent_samples; ///< A grey is there three times.
};

/// The width and height that a PNG file's header gives, from the file's first bytes. Nothing when
/// they don't begin with one.
[[nodiscard]] std::optional<std::array<std::uint32_t, 2>>
png_dimensions(std::span<const std::byte> beginning);

/// Reads a PNG file's chunks and inflates its scanlines, of which a subclass makes pixels. No
/// checksum is verified, and gamma is ignored.
class LumoGenericPngDecoder {
public:
    /// False for a bad signature or a bad palette. True does not mean that there is any output.
    bool decode(std::span<const std::byte> file);

protected:
    ~LumoGenericPngDecoder() = default;

    [[nodiscard]] const PngInfo& info() const { return info_; }

private:
    /// How many bytes the scanlines take, or 0 to skip them.
    virtual std::size_t prepare_output() = 0;

    /// Gets no more bytes than were asked for, and fewer if the stream breaks off.
    virtual void end_output(std::span<std::uint8_t> scanlines) = 0;

    void read_header(std::span<const std::uint8_t> data);
    [[nodiscard]] bool read_palette(std::span<const std::uint8_t> data);
    void read_transparency(std::span<const std::uint8_t> data);

    PngInfo info_;
};

} // namespace skinner
