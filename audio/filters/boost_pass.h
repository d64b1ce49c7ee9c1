#pragma once

#include "audio/filters/gain_curve.h"

#include <span>

namespace audio {

/// One pass of the booster over the samples in hand, scaling them in place.
///
/// A half-wave sets the gain when no sample within the look-ahead on either side is louder than its
/// peak. The gain moves from one such peak to the next along a ramp between two zero crossings.
class BoostPass {
public:
    /// `previous_peak` is the peak that set the gain last, or 0; the pass keeps it up to date.
    BoostPass(std::span<std::int16_t> samples, int sample_rate, const GainCurve& curve,
              int& previous_peak);

    /// In samples.
    [[nodiscard]] static int look_ahead(int sample_rate) { return sample_rate / 10; }

    /// Returns how many samples at the start are final. The rest are untouched.
    [[nodiscard]] int run();

private:
    struct HalfWave {
        int begin = 0;
        int end = 0;
        int peak = 0;  ///< Signed.
        int width = 0; ///< From the peak to the nearest louder sample, up to the look-ahead.
    };

    [[nodiscard]] HalfWave half_wave_at(int begin) const;
    [[nodiscard]] int width_of_peak(int index) const;
    [[nodiscard]] int crossing_before_louder(int limit) const;
    [[nodiscard]] int crossing_after_louder(int limit, int peak) const;
    [[nodiscard]] int release_unscaled(const HalfWave& widest);
    void accept(const HalfWave& wave);
    void ramp(int begin, int end, Gain from, Gain to);

    [[nodiscard]] int magnitude(int index) const;
    [[nodiscard]] bool crosses_zero_at(int index) const;

    std::span<std::int16_t> samples_;
    int count_;
    int sample_rate_;
    int look_ahead_;
    int horizon_; ///< From here on, a sample lacks its full look-ahead.
    const GainCurve& curve_;
    int& previous_peak_;
    int scaled_ = 0; ///< How many samples have had their gain.
};

} // namespace audio
