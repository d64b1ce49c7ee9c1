#include "mp3enc/input/resampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace mp3enc {
namespace {

using std::numbers::pi;

constexpr int max_phases = 320;
constexpr double ratio_tolerance = 0.0001;

float ratio_of(int input_rate, int output_rate)
{
    return static_cast<float>(input_rate) / static_cast<float>(output_rate);
}

/// At a whole ratio the output samples fall on input samples, so the filter gets a middle tap.
int filter_order(double ratio)
{
    return std::abs(ratio - std::round(ratio)) < ratio_tolerance ? 32 : 31;
}

/// The impulse response of a lowpass, `order` samples long under a Blackman window, at `x` samples
/// from its start. A `cutoff` of 1 is half the input rate.
float windowed_sinc(float x, float cutoff, int order)
{
    const double along = std::clamp(x / static_cast<float>(order), 0.0F, 1.0F);
    const double from_middle = along - 0.5;
    if (std::abs(from_middle) < 1e-9)
        return cutoff;
    const double window = 0.42 - 0.5 * std::cos(2 * pi * along) + 0.08 * std::cos(4 * pi * along);
    const double angle = pi * order * from_middle;
    return static_cast<float>(window * std::sin(angle * cutoff) / angle);
}

/// Scaled to a sum of 1, so that every phase passes a steady level unchanged.
void design_phase(std::span<float> weights, float offset, float cutoff)
{
    const int order = static_cast<int>(weights.size()) - 1;
    for (int i = 0; i <= order; ++i)
        weights[i] = windowed_sinc(static_cast<float>(i) - offset, cutoff, order);
    const float scale = 1 / std::accumulate(weights.begin(), weights.end(), 0.0F);
    for (float& weight : weights)
        weight *= scale;
}

} // namespace

bool Resampler::is_needed(int input_rate, int output_rate)
{
    return std::abs(ratio_of(input_rate, output_rate) - 1.0) > ratio_tolerance;
}

Resampler::Resampler(int input_rate, int output_rate)
    : ratio_(ratio_of(input_rate, output_rate))
    , order_(filter_order(ratio_))
    , phases_(std::min(output_rate / std::gcd(output_rate, input_rate), max_phases))
    , weights_(static_cast<std::size_t>(2 * phases_ + 1) * taps())
{
    const float cutoff = std::min(1 / ratio_, 1.0F);
    for (int phase = 0; phase <= 2 * phases_; ++phase) {
        const float offset = static_cast<float>(phase - phases_) / static_cast<float>(2 * phases_);
        design_phase(std::span(weights_).subspan(phase * taps(), taps()), offset, cutoff);
    }
}

Progress Resampler::resample_input(std::span<const std::int16_t> source,
                                   std::span<std::int16_t> destination)
{
    const auto available =
        static_cast<int>(std::min<std::size_t>(source.size(), max_samples_per_frame));
    std::copy_n(source.begin(), available, window_.begin() + taps());

    const float half_length = static_cast<float>(order_) / 2;
    int produced = 0;
    int last = 0;
    for (; produced < std::ssize(destination); ++produced) {
        // The filter goes where its middle is nearest to the output sample. The phase makes up for
        // the half sample either way that is left.
        const float start = static_cast<float>(produced) * ratio_ - time_offset_ - half_length;
        const auto first = static_cast<int>(std::floor(start + 0.5F));
        last = first + order_;
        if (last >= available)
            break;
        destination[produced] = interpolate(first, start - static_cast<float>(first));
    }

    const int used = std::clamp(last, 0, available);
    time_offset_ += static_cast<float>(used) - static_cast<float>(produced) * ratio_;
    std::shift_left(window_.begin(), window_.begin() + used + taps(), used);
    return {.used = used, .produced = produced};
}

std::int16_t Resampler::interpolate(int first, float offset) const
{
    const auto phase =
        static_cast<int>(std::lround((2 * offset + 1) * static_cast<float>(phases_)));
    const auto weights = std::span(weights_).subspan(phase * taps(), taps());
    const auto samples = std::span(window_).subspan(taps() + first, taps());
    const float sum = std::inner_product(weights.begin(), weights.end(), samples.begin(), 0.0F);
    return static_cast<std::int16_t>(std::clamp(sum, -32768.0F, 32767.0F));
}

} // namespace mp3enc
