#pragma once

#include "mp3enc/frame.h"

#include <span>

namespace mp3enc {

constexpr int max_global_gain = 255;

/// About 256 x^(3/4), so that full scale, 2^32, stays what it is. Anything larger is cut to that.
[[nodiscard]] std::uint64_t pow_three_quarters(std::uint64_t x);

/// Quantises one spectrum, at as many global gains as the search for the right one takes:
///
///     value = floor((|line| / 2^((gain - 210) / 4))^(3/4) + 0.4054)
///
/// The power makes the steps coarser for loud lines, whose noise is masked better. It is the costly
/// part and doesn't depend on the gain, so it is taken once.
class Quantizer {
public:
    explicit Quantizer(const Spectrum& spectrum);

    [[nodiscard]] bool is_silent() const { return length_ == 0; }

    /// False if at this gain a value would be too large for any Huffman table.
    [[nodiscard]] bool fits(int gain) const;

    /// For a gain that fits. Returns the front of `out`: an even number of values, after which only
    /// zeros would follow.
    std::span<const std::int16_t> quantize_values(int gain, Quantized& out) const;

private:
    std::array<std::uint64_t, granule_size> powers_;
    int length_ = granule_size; ///< Even. The lines from here on are zero.
    std::uint64_t peak_ = 0;
};

} // namespace mp3enc
