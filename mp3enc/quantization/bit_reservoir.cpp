#include "mp3enc/quantization/bit_reservoir.h"

#include <algorithm>

namespace mp3enc {
namespace {

/// A decoder has to hold a frame and the reservoir before it in this many bits.
constexpr int decoder_buffer_bits = 8 * 1440;

} // namespace

BitReservoir::BitReservoir(const Settings& settings)
    : off_(settings.reservoir_off)
    , reach_(8 * (settings.version == Version::Mpeg1 ? max_bytes : max_bytes / 2))
{}

void BitReservoir::reservoir_frame_begin(int frame_bits, int free_bits)
{
    size_ = free_bits;
    maximum_ = off_ ? 0 : std::clamp(decoder_buffer_bits - frame_bits, 0, reach_);
}

int BitReservoir::reservoir_max_bits(int mean_bits) const
{
    // Granules save a tenth until the reservoir is nearly full, and then spend what would spill.
    const int surplus = size_ - maximum_ * 9 / 10;
    if (surplus > 0)
        return mean_bits + surplus;
    return off_ ? mean_bits : mean_bits * 9 / 10;
}

int BitReservoir::reservoir_frame_end() const
{
    return std::max(size_ % 8, size_ - maximum_);
}

} // namespace mp3enc
