#pragma once

#include "mp3enc/frame.h"

#include <span>
#include <vector>

namespace mp3enc {

/// How many samples a step took in, and how many it gave out.
struct Progress {
    int used = 0;
    int produced = 0;
};

/// Converts the sample rate of one channel. The only stage that works in floating point.
///
/// An output sample falls somewhere between two input samples. It is the weighted sum of the 32 or
/// 33 around it, and the weights for each such in-between position, or phase, are worked out once.
class Resampler {
public:
    [[nodiscard]] static bool is_needed(int input_rate, int output_rate);

    Resampler(int input_rate, int output_rate);

    /// Converts until `destination` is full or `source` (a frame of it at most) is used up. The
    /// next call goes on seamlessly from the first sample that was not used.
    [[nodiscard]] Progress resample_input(std::span<const std::int16_t> source,
                                          std::span<std::int16_t> destination);

private:
    static constexpr int max_taps = 33;

    [[nodiscard]] int taps() const { return order_ + 1; }
    [[nodiscard]] std::int16_t interpolate(int first, float offset) const;

    float ratio_; ///< Input samples to an output sample.
    int order_;
    int phases_;
    std::vector<float> weights_; ///< `taps()` for each of 2 `phases_` + 1 offsets, -0.5 to 0.5.

    /// The last `taps()` samples of the call before, then those of this call.
    std::array<std::int16_t, max_taps + max_samples_per_frame> window_{};

    /// How far the next output sample lies before the next input sample.
    float time_offset_ = 0;
};

} // namespace mp3enc
