#pragma once

#include "audio/flow/processor.h"
#include "audio/flow/slices.h"

namespace audio {

/// Measures how loud the audio that passes through is, and how long it has been quiet. It looks at
/// the positive half-waves of the first channel. Any thread may call.
class LevelMeterRecord final : public Processor<PCMData, PCMData> {
public:
    explicit LevelMeterRecord(double max_silence_seconds);

    /// What counts as loud: a sample above this fraction of full scale.
    void set_threshold(double threshold);

    /// Forgets what has been heard, for a new recording.
    void reset();

    /// The peak of the last slice, from 0 to 1.
    [[nodiscard]] double get_level() const;

    /// Whether the last loud sample lies further back than the maximum silence.
    [[nodiscard]] bool is_silent() const;

private:
    PCMData process(const PCMData& slice) override;

    double max_silence_seconds_;
    double silence_seconds_ = 0.0;
    double threshold_ = 0.0;
    double level_ = 0.0;
};

} // namespace audio
