#pragma once

#include "audio/encoder.h"
#include "audio/flow/provider.h"
#include "audio/flow/slices.h"
#include "mp3enc/frame.h"
#include "mp3enc/settings.h"

#include <array>
#include <memory>
#include <vector>

namespace audio {

/// Encodes pushed PCM, 8 or 16 bits in mono or stereo, as MP3, and pushes the stream on. Other
/// slices are dropped. A change of channels or sample rate ends the stream and starts a new one.
class EncoderMP3 final : public Consumer<PCMData>, public Provider<MP3Data>, public Encoder {
public:
    /// What decides the sample rate of the stream.
    enum class Rate {
        Choose, ///< The encoder, which lowers it when the bit rate is too little for the input's.
        Keep,   ///< The input, so that the frames can follow those of a file with that rate.
    };

    /// `bitrate` is in bits a second. With `Rate::Keep` the nearest that the sample rate allows is
    /// used; otherwise one that doesn't exist leaves nothing encoded.
    explicit EncoderMP3(int bitrate, Rate rate = Rate::Choose);

    /// Pushes the end of the stream. The last frame's worth of samples, or less, is not encoded.
    ~EncoderMP3() override;

    [[nodiscard]] int get_bitrate() const override { return bitrate_; }

    void on_data(const PCMData& slice) override;

    /// It can't be pulled: always empty.
    MP3Data get_data(int count) override;

private:
    void start_stream();
    void end_stream();
    void collect(std::span<const std::byte> bytes);
    void encode_frame();
    void push_output(int length);

    const int bitrate_;
    const Rate rate_;
    PCMFormat format_;
    std::unique_ptr<mp3enc::Settings> encoder_;

    std::vector<std::byte> frame_; ///< The input of the next frame, as it came.
    std::array<std::array<std::int16_t, mp3enc::max_samples_per_frame>, mp3enc::max_channels>
        channels_{};
    std::vector<std::byte> output_;
};

} // namespace audio
