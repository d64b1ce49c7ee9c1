/*
 * Acts as a speaker that takes sound at the pace of real time, and appends it to a WAV file or
 * drops it, depending on whether it was given a writer. Each write takes no more frames than have
 * come due on the clock and leaves the rest to be offered again. Pausing or discarding drops the
 * clock, so the next write begins a new count.
 */
#include "platform/sound/ports/file_speaker.h"

#include "platform/sound/ports/sample_clock.h"
#include "platform/sound/ports/wave_file.h"

#include <algorithm>

namespace platform {
namespace {

/// Takes each frame only once its time has passed, so it never holds any that are still to be
/// heard.
class FileSpeaker final : public Speaker {
public:
    FileSpeaker(const WaveFormat& format, std::optional<WaveFileWriter> file)
        : format_(format)
        , file_(std::move(file))
    {}

    std::optional<std::size_t> write(std::span<const std::byte> frames) override
    {
        if (!clock_) {
            // A new clock has counted next to nothing, so the first write takes little or nothing.
            clock_.emplace(format_.sample_rate);
            played_ = 0;
        }
        // At 8000 Hz, 50 ms after the clock began and with 100 frames played, 400 - 100 = 300 are
        // due.
        const std::size_t due = clock_->frames() - played_;
        // The division drops a partial frame at the end: 10 bytes of 4-byte frames count as 2
        // frames.
        const std::size_t count = std::min(due, frames.size() / format_.frame_size());
        const auto taken = frames.first(count * format_.frame_size());
        played_ += static_cast<std::int64_t>(count);
        if (file_ && !file_->append(taken))
            return std::nullopt;
        return taken.size();
    }

    void pause() override { clock_.reset(); }
    void discard() override { clock_.reset(); }
    std::chrono::microseconds period() const override { return SampleClock::period; }

private:
    WaveFormat format_;
    std::optional<WaveFileWriter> file_;
    std::optional<SampleClock> clock_; ///< Runs from the first write after a pause.
    std::int64_t played_ = 0;
};

std::string numbered_name(int number)
{
    constexpr std::size_t width = 3;
    const std::string digits = std::to_string(number);
    // The min keeps the unsigned subtraction from wrapping: 7 gives 007.wav, and 1000 gives
    // 1000.wav.
    return std::string(width - std::min(width, digits.size()), '0') + digits + ".wav";
}

} // namespace

Opened<Speaker> open_file_speaker(const std::string& folder, const WaveFormat& format)
{
    std::error_code ignored;
    // A failure here needs no report of its own, because creating the file in the missing folder
    // then fails with a reason.
    std::filesystem::create_directories(folder, ignored);
    for (int number = 1;; ++number) {
        const auto path = std::filesystem::path(folder) / numbered_name(number);
        std::error_code error;
        if (auto file = WaveFileWriter::create(path, format, error))
            return {std::make_unique<FileSpeaker>(format, std::move(file))};
        // Only a taken name leads on to the next number. Any other error would most likely meet
        // every number, and the loop has no other end.
        if (error != std::errc::file_exists)
            return {.error = error.message()};
    }
}

Opened<Speaker> open_unheard_speaker(const std::string& /*name*/, const WaveFormat& format)
{
    return {std::make_unique<FileSpeaker>(format, std::nullopt)};
}

} // namespace platform
