#include "mp3enc/analysis/lowpass.h"

#include "mp3enc/frame.h"

#include <algorithm>
#include <cmath>

namespace mp3enc {
namespace {

// The difference of two channels is mostly small, so together they need less than twice the bits.
constexpr float stereo_cost = 1.75F;

// Little is heard above the knee, so from there the bandwidth grows more slowly with the bit rate.
constexpr float knee = 18400;
constexpr float slope_above_knee = 0.25F;

} // namespace

float choose_lowpass(const Settings& settings)
{
    const int overhead =
        8 * settings.side_info_bytes * settings.output_rate / settings.samples_per_frame;
    auto bits_per_second = static_cast<float>(settings.kbps * 1000 - overhead);
    if (settings.mode == Mode::JointStereo)
        bits_per_second /= stereo_cost;

    // Each hertz of bandwidth is two lines a second, and the more bits there are, the more of them
    // each line should get.
    const double bits_per_line = std::log10(bits_per_second / 2 * 0.004425);
    auto bandwidth = static_cast<float>(bits_per_second / 2 / bits_per_line);
    if (bandwidth > knee)
        bandwidth = knee + (bandwidth - knee) * slope_above_knee;
    return std::min(bandwidth, static_cast<float>(settings.output_rate) / 2);
}

void init_band_filter(Settings& settings)
{
    const float edge =
        2 * static_cast<float>(settings.lowpass) / static_cast<float>(settings.output_rate);
    int band = 0;
    while (band < subband_count && static_cast<float>(band) / (subband_count - 1) < edge)
        ++band;
    settings.lowpass_band = band;
}

} // namespace mp3enc
