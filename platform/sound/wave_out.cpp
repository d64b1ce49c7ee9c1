/*
 * Plays lent buffers through a speaker. A write queues a header in the driver and wakes it; the
 * driver calls back into `feed`, which scales the samples and pushes them out until the speaker is
 * full, the queue is empty or the device is paused. The public methods change the shared state
 * under the driver's lock. Once the speaker fails it is dropped for good, and later writes are
 * refused.
 */
#include "platform/sound/wave_out.h"

#include "platform/sound/ports/speaker.h"
#include "platform/sound/wave_driver.h"

namespace platform {

class WaveOut {
public:
    // `speaker` must not be null, as its period is read here. The member is asked, since the
    // parameter has been moved from by then.
    WaveOut(std::unique_ptr<Speaker> speaker, const WaveFormat& format, MessageQueue& client)
        : speaker_(std::move(speaker))
        , format_(format)
        , driver_(client, {MessageId::WaveOutOpen, MessageId::WaveOutDone, MessageId::WaveOutClose},
                  speaker_->period(), [this] { return feed(); })
    {}

    bool write(WaveHeader& header)
    {
        const auto lock = driver_.lock();
        if (!speaker_)
            return false;
        // Cuts off a partial frame before the driver gets the header: with frames of 4 bytes, 4410
        // becomes 4408.
        header.length -= header.length % format_.frame_size();
        driver_.accept(header);
        driver_.wake();
        return true;
    }

    void set_paused(bool paused)
    {
        const auto lock = driver_.lock();
        is_paused_ = paused;
        if (paused && speaker_)
            speaker_->pause();
        // After a restart, `feed` has to run again to go on with the buffers that waited.
        driver_.wake();
    }

    void reset()
    {
        const auto lock = driver_.lock();
        if (speaker_)
            speaker_->discard();
        // The offset belongs to a buffer that now goes back. Left as it was, it would make the
        // next one start in its middle. A paused device stays paused.
        taken_ = 0;
        driver_.return_all();
    }

    void set_volume(std::uint16_t volume)
    {
        const auto lock = driver_.lock();
        volume_ = volume;
    }

private:
    /// Gives the speaker what it has room for. True if there is more to give.
    bool feed()
    {
        while (!is_paused_ && driver_.current()) {
            const auto rest = driver_.current()->data().subspan(taken_);
            const auto count = speaker_->write(at_volume(rest));
            // No count means that the speaker is gone, while a count of 0 just means that it is
            // full. With all buffers returned and `write` refusing more, the loop won't reach the
            // null speaker.
            if (!count) {
                speaker_.reset();
                driver_.return_all();
            } else if (*count < rest.size()) {
                // The next call goes on from here and scales the rest anew, so a changed volume
                // also applies to a buffer already begun.
                taken_ += *count;
                return true;
            } else {
                taken_ = 0;
                driver_.return_current();
            }
        }
        return false;
    }

    std::span<const std::byte> at_volume(std::span<const std::byte> samples)
    {
        if (volume_ == full_volume)
            return samples;
        scaled_.assign(samples.begin(), samples.end());
        for (std::size_t at = 0; at < scaled_.size(); at += format_.sample_size()) {
            const auto sample = std::span(scaled_).subspan(at, format_.sample_size());
            // Widened to 64 bits, as a 32-bit sample times the volume can overflow 32. A sample of
            // 1000 at volume 0x8000 gives 32768000 / 65535, so 500.
            const std::int64_t scaled = std::int64_t{load_sample(sample)} * volume_ / full_volume;
            store_sample(sample, static_cast<std::int32_t>(scaled));
        }
        // The result points into `scaled_` and holds until the next call.
        return scaled_;
    }

    std::unique_ptr<Speaker> speaker_; ///< Null once it has gone away.
    WaveFormat format_;
    std::size_t taken_ = 0; ///< How much of the current buffer the speaker has had.
    bool is_paused_ = false;
    std::uint16_t volume_ = full_volume;
    std::vector<std::byte> scaled_;
    WaveDriver driver_; ///< Last, because its thread uses the rest.
};

void WaveOutClose::operator()(WaveOut* device) const
{
    delete device;
}

WaveOutHandle waveOutOpen(const WaveFormat& format, MessageQueue& client)
{
    auto speaker = open_speaker(format);
    // Without a speaker no device is made, so no driver starts either.
    return WaveOutHandle(speaker ? new WaveOut(std::move(speaker), format, client) : nullptr);
}

bool waveOutWrite(WaveOut& device, WaveHeader& header)
{
    return device.write(header);
}

void waveOutPause(WaveOut& device)
{
    device.set_paused(true);
}

void waveOutRestart(WaveOut& device)
{
    device.set_paused(false);
}

void waveOutReset(WaveOut& device)
{
    device.reset();
}

void waveOutSetVolume(WaveOut& device, std::uint16_t volume)
{
    device.set_volume(volume);
}

} // namespace platform
