#pragma once

#include "mp3enc/frame.h"
#include "mp3enc/huffman/scalefactor_bands.h"

#include <span>

namespace mp3enc {

/// Works out how a granule's values are best coded and what that takes, without coding them.
class BitCounter {
public:
    explicit BitCounter(int sample_rate);

    /// `values` are the granule's up to its last pair that isn't zero. Fills in `layout`, and
    /// returns the exact number of bits.
    [[nodiscard]] int count(std::span<const std::int16_t> values, HuffmanLayout& layout) const;

    /// As `HuffmanLayout` counts them.
    struct RegionSplit {
        int region0_count = 0;
        int region1_count = 0;
    };

    /// By the number of pairs.
    using RegionSplits = std::array<RegionSplit, granule_size / 2 + 1>;

private:
    [[nodiscard]] int count_pairs(std::span<const std::int16_t> values,
                                  HuffmanLayout& layout) const;

    const BandBounds& bands_;
    const RegionSplits splits_;
};

} // namespace mp3enc
