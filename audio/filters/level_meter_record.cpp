#include "audio/filters/level_meter_record.h"

#include <algorithm>
#include <optional>

namespace audio {

LevelMeterRecord::LevelMeterRecord(double max_silence_seconds)
    : max_silence_seconds_(max_silence_seconds)
{}

void LevelMeterRecord::set_threshold(double threshold)
{
    const liba::Lock lock(mutex());
    threshold_ = threshold;
}

void LevelMeterRecord::reset()
{
    const liba::Lock lock(mutex());
    level_ = 0.0;
    silence_seconds_ = 0.0;
}

double LevelMeterRecord::get_level() const
{
    const liba::Lock lock(mutex());
    return level_;
}

bool LevelMeterRecord::is_silent() const
{
    const liba::Lock lock(mutex());
    return silence_seconds_ > max_silence_seconds_;
}

PCMData LevelMeterRecord::process(const PCMData& slice)
{
    const int count = slice.frames();
    if (count == 0)
        return slice;

    const double full_scale = slice.format.bits_per_sample == 16 ? INT16_MAX : INT8_MAX;
    const int limit = static_cast<int>(threshold_ * full_scale);
    int peak = 0;
    std::optional<int> last_loud;
    for (int frame = 0; frame < count; ++frame) {
        const int sample = slice.format.sample_at(slice.buffer.bytes(), frame, 0);
        peak = std::max(peak, sample);
        if (sample > limit)
            last_loud = frame;
    }

    const double rate = slice.format.sample_rate;
    level_ = peak / full_scale;
    silence_seconds_ = last_loud ? (count - *last_loud) / rate : silence_seconds_ + count / rate;
    return slice;
}

} // namespace audio
