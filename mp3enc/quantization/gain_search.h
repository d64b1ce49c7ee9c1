#pragma once

#include "mp3enc/frame.h"
#include "mp3enc/huffman/bit_counter.h"
#include "mp3enc/quantization/quantizer.h"

namespace mp3enc {

/// Finds the finest quantisation of a granule that fits its bits. Sound changes slowly, so each
/// search starts from where the channel's last one ended, and mostly takes two to four tries.
class GainSearch {
public:
    explicit GainSearch(int sample_rate);

    /// From the granule's spectrum, fills in all its other fields, with a length of at most
    /// `target_bits`.
    void search_global_gain(GranuleChannel& granule, int channel, int target_bits);

private:
    /// Quantises the granule at `gain` and notes what that costs.
    void count_quantized_bits(GranuleChannel& granule, const Quantizer& quantizer, int gain) const;

    /// Returns the gain at which it stopped, which may be one that is out of range.
    int close_in(GranuleChannel& granule, const Quantizer& quantizer, int gain,
                 int target_bits) const;

    static constexpr int first_gain = 180;
    static constexpr int long_step = 4;
    static constexpr int short_step = 2;

    BitCounter counter_;
    std::array<int, max_channels> last_gain_{first_gain, first_gain};
    int first_step_ = long_step;
};

} // namespace mp3enc
