#pragma once

#include <array>
#include <cstdint>

namespace mp3enc {

constexpr int max_channels = 2;
constexpr int max_granules = 2;

// A granule is 576 samples of one channel. The filterbank turns them into 18 time slots of 32
// subbands, and the MDCT turns the 18 slots of each subband into 18 spectral lines.
constexpr int subband_count = 32;
constexpr int slot_count = 18;
constexpr int granule_size = subband_count * slot_count;
constexpr int max_samples_per_frame = max_granules * granule_size;

/// Line 18 b + k is line k of subband b. Full scale is 2^32.
using Spectrum = std::array<std::int64_t, granule_size>;

/// The magnitudes that are sent for a spectrum.
using Quantized = std::array<std::int16_t, granule_size>;

/// The global gain at which the quantiser's step is full scale. Each 4 less halve the step.
constexpr int unity_gain = 210;

/// What the side information can say of one granule's length.
constexpr int max_granule_bits = 4095;

/// How the lines of a granule are divided among the Huffman tables, from low to high:
///
///     | region 0 | region 1 | region 2 |  count1 region  |  zeros  |
///     0         in pairs        big_values   in fours  count1_end  576
struct HuffmanLayout {
    int big_values = 0;
    int count1_end = 0;
    int region0_count = 0;              ///< Scalefactor bands in region 0, less one.
    int region1_count = 0;              ///< The same for region 1.
    std::array<int, 4> region_bounds{}; ///< Region r is the lines from bound r up to bound r + 1.
    std::array<int, 3> table_select{};
    int count1table_select = 0;
};

/// One granule of one channel, on its way from the analysis to the bit stream.
struct GranuleChannel {
    Spectrum spectrum{};
    Quantized quantized{}; ///< Meaningful below `layout.count1_end`.
    int global_gain = unity_gain;
    int part2_3_length = 0; ///< Bits of main data.
    HuffmanLayout layout;
};

using Granule = std::array<GranuleChannel, max_channels>;

struct Frame {
    bool padded = false;   ///< One byte longer than the others.
    bool mid_side = false; ///< The channels hold sum and difference, not left and right.
    int bits = 0;          ///< The whole frame's, header included.
    int stuffing_bits = 0; ///< Follow the main data, because the reservoir can't keep them.
    std::array<Granule, max_granules> granules;
};

} // namespace mp3enc
