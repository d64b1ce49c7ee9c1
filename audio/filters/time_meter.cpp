/*
 * Adds each slice's duration to a running total and passes the slice on unchanged.
 */
#include "audio/filters/time_meter.h"

namespace audio {

void TimeMeter::reset()
{
    const liba::Lock lock(mutex());
    seconds_ = 0.0;
}

double TimeMeter::get_seconds() const
{
    const liba::Lock lock(mutex());
    return seconds_;
}

PCMData TimeMeter::process(const PCMData& slice)
{
    // An empty slice at rate 0 would add NaN, which stays until reset().
    if (slice.format.sample_rate != 0)
        seconds_ += static_cast<double>(slice.frames()) / slice.format.sample_rate;
    return slice;
}

} // namespace audio
