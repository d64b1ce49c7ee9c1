#pragma once

#include "mp3enc/settings.h"

namespace mp3enc {

/// The account of the bits that earlier granules left unused, which later ones may spend. All
/// frames have the same length, but a frame's main data may begin in the frames before it.
///
/// Each frame starts from what the stream holds, so that a plan can never promise bits that the
/// frames before did not leave free.
class BitReservoir {
public:
    /// How far back an MPEG-1 frame can point; an MPEG-2 frame, half as far.
    static constexpr int max_bytes = 511;

    explicit BitReservoir(const Settings& settings);

    /// `free_bits` are those that the frames so far have left to the next one.
    void reservoir_frame_begin(int frame_bits, int free_bits);

    /// What the next granule may spend, given its even share of the frame.
    [[nodiscard]] int reservoir_max_bits(int mean_bits) const;

    void reservoir_adjust(int share, int spent) { size_ += share - spent; }

    /// What can't be kept: odd bits, and all beyond the maximum. The frame has to be stuffed with
    /// them.
    [[nodiscard]] int reservoir_frame_end() const;

private:
    const bool off_;
    const int reach_;
    int size_ = 0;
    int maximum_ = 0;
};

} // namespace mp3enc
