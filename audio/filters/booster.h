#pragma once

#include "audio/filters/gain_curve.h"
#include "audio/flow/provider.h"
#include "audio/flow/slices.h"

namespace audio {

/// Automatic gain: raises quiet passages, and leaves loud ones as they are. It works on pushed mono
/// 16-bit audio, and lets all else through untouched. To see peaks coming it holds back the newest
/// tenth of a second, and up to a second when no peak stands out. Any thread may call.
class Booster final : public Consumer<PCMData>, public Provider<PCMData> {
public:
    /// The factor by which quiet passages are raised, at least 1. Level 1, the initial one, is no
    /// boost, and releases what is held back.
    void set_level(int level);

    /// Pushes on what is held back, boosted as if silence followed it.
    void flush();

    /// Drops what is held back. The audio that comes next fades in.
    void reset();

    void on_data(const PCMData& slice) override;
    PCMData get_data(int count) override;

private:
    /// Scales a slice of our own in place, and returns how many of its bytes are final.
    size_t boost(PCMData& slice);

    int level_ = 1;
    GainCurve curve_{1};
    PCMData held_back_;
    int previous_peak_ = 0;
};

} // namespace audio
