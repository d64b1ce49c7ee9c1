/*
 * Turns a WAV file into a live microphone. A clock decides how many frames are due at each read;
 * these are mapped to file positions by the ratio of the two sample rates, the matching stretch of
 * the file is loaded, and each sample is interpolated between two neighbouring file frames. Beyond
 * the file's end, faint noise takes over. The clock and the frame count must be reset together,
 * since their difference is the amount due.
 */
#include "platform/sound/ports/file_microphone.h"

#include "platform/sound/ports/sample_clock.h"
#include "platform/sound/ports/wave_file.h"

namespace platform {
namespace {

/// A stretch of the file, with silence after its end.
struct Excerpt {
    WaveFormat format;
    std::int64_t first_frame = 0;
    std::vector<std::byte> bytes;

    [[nodiscard]] std::int64_t sample(std::int64_t frame, int channel) const
    {
        // With 16-bit stereo and first_frame 100, channel 1 of frame 102 starts at byte 2 * 4 + 1
        // * 2 = 10.
        const std::size_t at =
            (frame - first_frame) * format.frame_size() + channel * format.sample_size();
        // The reader returns whole frames, so if a sample's first byte is there, the rest of it is
        // too.
        return at < bytes.size() ? load_sample({&bytes[at], format.sample_size()}) : 0;
    }

    [[nodiscard]] std::int64_t mix(std::int64_t frame) const
    {
        // 64 bits wide, because the sum of several full-scale 32-bit samples doesn't fit in 32.
        std::int64_t sum = 0;
        for (int channel = 0; channel < format.channels; ++channel)
            sum += sample(frame, channel);
        return sum / format.channels;
    }
};

class FileMicrophone final : public Microphone {
public:
    FileMicrophone(WaveFileReader file, const WaveFormat& format)
        : file_(std::move(file))
        , format_(format)
        , clock_(format.sample_rate)
    {}

    bool start() override
    {
        clock_ = SampleClock(format_.sample_rate);
        next_frame_ = 0;
        return true;
    }

    void stop() override {}

    std::optional<std::vector<std::byte>> read() override
    {
        // Read once, so that the excerpt and the size of the result agree on the same end.
        const std::int64_t end = clock_.frames();
        const std::int64_t first = file_frame(next_frame_);
        // The last frame due may need the file frame after its own, at most file_frame(end) + 1,
        // hence the 2. For an 8000 Hz file heard at 16000 Hz, frames 0 to 399 load 202 file
        // frames.
        const Excerpt excerpt{file_.format(), first,
                              file_.read(first, file_frame(end) + 2 - first)};

        std::vector<std::byte> heard((end - next_frame_) * format_.frame_size());
        const std::int64_t file_frames = file_.frames();
        for (std::span room(heard); next_frame_ < end; ++next_frame_) {
            const bool is_past_end = file_frame(next_frame_) >= file_frames;
            for (int channel = 0; channel < format_.channels; ++channel) {
                store_sample(room.first(format_.sample_size()),
                             is_past_end ? quiet_sample()
                                         : interpolate(excerpt, next_frame_, channel));
                room = room.subspan(format_.sample_size());
            }
        }
        return heard;
    }

    std::chrono::microseconds period() const override { return SampleClock::period; }

private:
    /// What a microphone hears in a quiet room: a step of the format up or down, never the
    /// unbroken zero of a muted one, which the recorder stops writing.
    std::int32_t quiet_sample()
    {
        constexpr std::uint32_t multiplier = 1'103'515'245;
        constexpr std::uint32_t increment = 12'345;
        noise_ = noise_ * multiplier + increment;
        // One step of the stored width: at 16 bits this is 65536, which store_sample writes as 1.
        const std::int32_t step = std::int32_t{1} << (32 - format_.bits_per_sample);
        // Bit 16 decides the sign, because the lowest bits of such a generator repeat after a few
        // steps.
        return (noise_ >> 16) % 2 == 0 ? step : -step;
    }

    /// The file's last frame that isn't later than our `frame`.
    [[nodiscard]] std::int64_t file_frame(std::int64_t frame) const
    {
        // Multiplying the whole count before dividing keeps rounding errors from adding up: for a
        // 44100 Hz file heard at 48000 Hz, frame 480 is file frame 441.
        return frame * file_.format().sample_rate / format_.sample_rate;
    }

    /// When the formats agree, this is exactly the file's sample.
    [[nodiscard]] std::int32_t interpolate(const Excerpt& excerpt, std::int64_t frame,
                                           int channel) const
    {
        // If the channel counts differ, each channel heard gets the same average of the file's
        // channels.
        const auto sample = [&](std::int64_t at) {
            return excerpt.format.channels == format_.channels ? excerpt.sample(at, channel)
                                                               : excerpt.mix(at);
        };
        const std::int64_t before = sample(file_frame(frame));
        const std::int64_t after = sample(file_frame(frame) + 1);
        // How far the frame lies past `before`, in parts of our sample rate. For a 22050 Hz file
        // heard at 44100 Hz, frame 1 gives 22050, which is halfway.
        const std::int64_t progress = frame * excerpt.format.sample_rate % format_.sample_rate;
        return static_cast<std::int32_t>(before +
                                         (after - before) * progress / format_.sample_rate);
    }

    WaveFileReader file_;
    WaveFormat format_;
    SampleClock clock_;
    std::int64_t next_frame_ = 0;
    std::uint32_t noise_ = 1;
};

} // namespace

Opened<Microphone> open_file_microphone(const std::string& path, const WaveFormat& format)
{
    WaveFileReader file(path);
    // This also ensures a nonzero frame size, by which WaveFileReader::read divides.
    if (!file.is_ok())
        return {.error = "there is no PCM WAV file to read"};
    return {std::make_unique<FileMicrophone>(std::move(file), format)};
}

} // namespace platform
