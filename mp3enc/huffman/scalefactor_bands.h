#pragma once

#include <array>

namespace mp3enc {

/// The first line of each of the 22 scalefactor bands of a long block, and then 576. The bands
/// follow the ear's resolution, and the Huffman regions begin and end where they do.
using BandBounds = std::array<int, 23>;

/// For one of the nine MPEG sample rates.
[[nodiscard]] const BandBounds& scalefactor_bands(int sample_rate);

} // namespace mp3enc
