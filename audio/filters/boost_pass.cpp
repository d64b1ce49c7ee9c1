#include "audio/filters/boost_pass.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace audio {

BoostPass::BoostPass(std::span<std::int16_t> samples, int sample_rate, const GainCurve& curve,
                     int& previous_peak)
    : samples_(samples)
    , count_(static_cast<int>(samples.size()))
    , sample_rate_(sample_rate)
    , look_ahead_(look_ahead(sample_rate))
    , horizon_(count_ - look_ahead_)
    , curve_(curve)
    , previous_peak_(previous_peak)
{}

int BoostPass::run()
{
    if (sample_rate_ <= 0)
        return 0;

    HalfWave widest;
    for (int next = 0; next < horizon_;) {
        const HalfWave wave = half_wave_at(next);
        if (wave.end >= count_)
            break;
        if (wave.peak != 0 && wave.width >= widest.width)
            widest = wave;
        if (wave.peak != 0 && wave.width >= look_ahead_)
            accept(wave);
        next = std::max(wave.end, scaled_);
    }

    const bool may_wait_longer = count_ <= sample_rate_;
    return scaled_ > 0 || may_wait_longer ? scaled_ : release_unscaled(widest);
}

BoostPass::HalfWave BoostPass::half_wave_at(int begin) const
{
    int end = begin + 1;
    while (end < count_ && !crosses_zero_at(end))
        ++end;

    int loudest = begin;
    for (int i = begin; i < std::min(end, horizon_); ++i) {
        if (magnitude(i) > magnitude(loudest))
            loudest = i;
    }
    const int peak = samples_[loudest];
    return {begin, end, peak, peak != 0 ? width_of_peak(loudest) : 0};
}

int BoostPass::width_of_peak(int index) const
{
    const auto is_louder = [&](int other) {
        return other >= scaled_ && other < count_ && magnitude(other) > magnitude(index);
    };
    int width = 1;
    while (width < look_ahead_ && !is_louder(index - width) && !is_louder(index + width))
        ++width;
    return width;
}

/// The last zero crossing before the unscaled samples first exceed the previous peak.
int BoostPass::crossing_before_louder(int limit) const
{
    int crossing = limit;
    for (int i = scaled_ + 1; i < limit; ++i) {
        if (crosses_zero_at(i))
            crossing = i;
        if (magnitude(i) > std::abs(previous_peak_))
            break;
    }
    return crossing;
}

/// The first zero crossing after the last unscaled sample that exceeds `peak`.
int BoostPass::crossing_after_louder(int limit, int peak) const
{
    int crossing = scaled_;
    for (int i = limit - 1; i > scaled_; --i) {
        if (crosses_zero_at(i))
            crossing = i;
        if (magnitude(i) > std::abs(peak))
            break;
    }
    return crossing;
}

int BoostPass::release_unscaled(const HalfWave& widest)
{
    if (std::abs(widest.peak) > std::abs(previous_peak_))
        previous_peak_ = widest.peak;
    return widest.peak == 0 ? count_ : widest.end;
}

/// Whichever way the level moves, the higher of the two gains is kept away from the louder samples.
void BoostPass::accept(const HalfWave& wave)
{
    const bool is_rising = std::abs(wave.peak) > std::abs(previous_peak_);
    const int ramp_begin = is_rising ? scaled_ : crossing_after_louder(wave.begin, wave.peak);
    const int ramp_end = is_rising ? crossing_before_louder(wave.begin) : wave.begin;
    const int end = wave.end >= count_ - 1 ? count_ : wave.end;
    const Gain from = curve_.gain_for(previous_peak_);
    const Gain to = curve_.gain_for(wave.peak);

    ramp(scaled_, ramp_begin, from, from);
    ramp(ramp_begin, ramp_end, from, to);
    ramp(ramp_end, end, to, to);
    previous_peak_ = wave.peak;
    scaled_ = end;
}

void BoostPass::ramp(int begin, int end, Gain from, Gain to)
{
    using Limits = std::numeric_limits<std::int16_t>;
    const std::int64_t length = end - begin;
    for (int step = 0; step < length; ++step) {
        std::int16_t& sample = samples_[begin + step];
        const auto scaled = sample * (from * (length - step) + to * step) / (length * unity_gain);
        sample = static_cast<std::int16_t>(
            std::clamp<std::int64_t>(scaled, Limits::min(), Limits::max()));
    }
}

int BoostPass::magnitude(int index) const
{
    return std::abs(samples_[index]);
}

bool BoostPass::crosses_zero_at(int index) const
{
    return samples_[index - 1] * samples_[index] <= 0;
}

} // namespace audio
