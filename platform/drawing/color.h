#pragma once

#include <cstdint>

namespace platform {

/// 0xAARRGGBB. The colour is not multiplied by the alpha, and the screen ignores the alpha.
using Pixel = std::uint32_t;

inline constexpr Pixel color_bits = 0x00FFFFFF;
inline constexpr Pixel alpha_bits = 0xFF000000;
inline constexpr int alpha_shift = 24;
inline constexpr std::uint8_t opaque = 255;

struct Color {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    /// From 0xRRGGBB, or from a pixel.
    [[nodiscard]] static constexpr Color rgb(Pixel value)
    {
        return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                static_cast<std::uint8_t>(value)};
    }

    [[nodiscard]] constexpr Pixel pixel(std::uint8_t alpha = opaque) const
    {
        return Pixel{alpha} << alpha_shift | Pixel{red} << 16 | Pixel{green} << 8 | blue;
    }

    constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color black = Color::rgb(0x000000);
inline constexpr Color white = Color::rgb(0xFFFFFF);

/// Takes `share` 256ths (0 to 256) of each byte from `over` and the rest from `under`.
[[nodiscard]] constexpr Pixel mix(Pixel under, Pixel over, unsigned share)
{
    // Every other byte, so that each product has room for its overflow.
    constexpr Pixel pair = 0x00FF00FF;
    const auto mix_pair = [share](Pixel a, Pixel b) {
        return ((a & pair) * (256 - share) + (b & pair) * share) >> 8 & pair;
    };
    return mix_pair(under, over) | mix_pair(under >> 8, over >> 8) << 8;
}

/// `under` with a coat of `color`, from none at opacity 0 to the pure colour at 255.
[[nodiscard]] constexpr Pixel coated(Pixel under, Color color, std::uint8_t opacity)
{
    return mix(under, color.pixel(), opacity + opacity / 128U);
}

} // namespace platform
