#pragma once

#include <cstdint>
#include <span>

namespace mp3enc {

struct TableChoice {
    int table = 0;
    int bits = 0; ///< What the values take in it, with their signs and linbits.
};

/// The cheapest of the pair tables that suit the largest of `values`, an even number of magnitudes
/// up to `max_huffman_value`. Of two that cost the same, the first.
[[nodiscard]] TableChoice choose_huffman_table(std::span<const std::int16_t> values);

} // namespace mp3enc
