#pragma once

#include "mp3enc/analysis/mdct.h"
#include "mp3enc/input/samples.h"
#include "mp3enc/settings.h"

namespace mp3enc {

/// Turns samples into spectra: first into 32 subbands, then each of those into 18 lines.
class Filterbank {
public:
    explicit Filterbank(const Settings& settings);

    /// Fills in the spectrum of every granule and channel. `samples` begin a frame later than they
    /// did the last time, and reach at least 480 past the frame's end.
    void analyze_granules(const Samples& samples, Frame& frame);

private:
    void transform(const SubbandBlock& previous, const SubbandBlock& current,
                   Spectrum& spectrum) const;

    const int channels_;
    const int granules_;
    const int lowpass_band_;

    /// A channel's two blocks take turns in holding the current granule and the one before.
    std::array<std::array<SubbandBlock, 2>, max_channels> history_{};
    int current_ = 0;
};

} // namespace mp3enc
