#pragma once

#include "audio/file_reader.h"
#include "audio/flow/provider.h"
#include "audio/flow/slices.h"

namespace audio {

/// A reader whose library also decodes: it gives 16-bit audio and counts positions in frames.
class DecodingReader : public Provider<PCMData>, public FileReader {
public:
    [[nodiscard]] int get_channels() const override { return channels_; }
    [[nodiscard]] int get_sample_rate() const override { return sample_rate_; }
    [[nodiscard]] int get_bitrate() const override { return bitrate_; }
    [[nodiscard]] Position get_length() const override { return length_; }
    [[nodiscard]] Position seconds_to_position(double seconds) const override;
    [[nodiscard]] double position_to_seconds(Position position) const override;
    bool transfer(Position frames) override;

protected:
    /// For the constructor only, which is why the answers above need no lock.
    void describe(int channels, int sample_rate, double bitrate, Position length);

private:
    int channels_ = 0;
    int sample_rate_ = 0;
    int bitrate_ = 0;
    Position length_ = 0;
};

} // namespace audio
