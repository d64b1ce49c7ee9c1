#pragma once

#include "mp3enc/frame.h"
#include "mp3enc/quantization/bit_reservoir.h"
#include "mp3enc/quantization/gain_search.h"
#include "mp3enc/settings.h"

namespace mp3enc {

/// Shares out a frame's bits among its granules and channels, and quantises each to fit its share.
class RateLoop {
public:
    explicit RateLoop(const Settings& settings);

    /// Takes a frame with its size and spectra, and leaves it ready to be written. `free_bits` are
    /// those that the frames written so far have left to it.
    void allocate_frame_bits(Frame& frame, int free_bits);

private:
    /// For each channel of the next granule.
    [[nodiscard]] int granule_target_bits(int mean_bits) const;

    const Settings& settings_;
    BitReservoir reservoir_;
    GainSearch search_;
};

} // namespace mp3enc
