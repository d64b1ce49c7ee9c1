#pragma once

#include "ui/geometry.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace skinner {

[[nodiscard]] inline std::span<const std::uint8_t> as_numbers(std::span<const std::byte> bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

/// What there is of a picture that breaks off is shown, but a few bytes must not be able to claim
/// megabytes. `size` is one that a bitmap can have.
[[nodiscard]] constexpr bool may_be_incomplete(Size size)
{
    constexpr int most_pixels = 1024 * 1024;
    return size.width * size.height <= most_pixels;
}

/// Sample number `index` of a row of samples that are 1, 2, 4, 8 or 16 `bits` wide, and are packed
/// highest bit first.
[[nodiscard]] constexpr unsigned packed_sample(std::span<const std::uint8_t> row, std::size_t index,
                                               unsigned bits)
{
    if (bits == 8)
        return row[index];
    if (bits == 16)
        return row[2 * index] << 8 | row[2 * index + 1];
    const std::size_t position = index * bits;
    return row[position / 8] >> (8 - bits - position % 8) & ((1U << bits) - 1);
}

} // namespace skinner
