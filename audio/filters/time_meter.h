#pragma once

#include "audio/flow/processor.h"
#include "audio/flow/slices.h"

namespace audio {

/// Adds up the duration of the audio that passes through. Any thread may call.
class TimeMeter final : public Processor<PCMData, PCMData> {
public:
    void reset();
    [[nodiscard]] double get_seconds() const;

private:
    PCMData process(const PCMData& slice) override;

    double seconds_ = 0.0;
};

} // namespace audio
