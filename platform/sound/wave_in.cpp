/*
 * Records from a microphone into buffers lent by the program. Starting wakes the driver's thread,
 * which then captures once a period: it reads what was heard, fills the waiting buffers in turn
 * and returns the full ones. The thread and the callers share the microphone, the capturing flag
 * and the queue, all under the driver's lock.
 */
#include "platform/sound/wave_in.h"

#include "platform/sound/ports/microphone.h"
#include "platform/sound/wave_driver.h"

namespace platform {

class WaveIn {
public:
    // `microphone` must not be null, because its period is asked for here.
    WaveIn(std::unique_ptr<Microphone> microphone, MessageQueue& client)
        : microphone_(std::move(microphone))
        , driver_(client, {MessageId::WaveInOpen, MessageId::WaveInData, MessageId::WaveInClose},
                  microphone_->period(), [this] { return capture(); })
    {}

    void add_buffer(WaveHeader& header)
    {
        const auto lock = driver_.lock();
        header.length = 0;
        driver_.accept(header);
    }

    bool start()
    {
        const auto lock = driver_.lock();
        // A second start leaves a running capture as it is, and after the microphone is lost this
        // stays false.
        is_capturing_ = is_capturing_ || (microphone_ && microphone_->start());
        driver_.wake();
        return is_capturing_;
    }

    void stop()
    {
        const auto lock = driver_.lock();
        // Fetches what was heard since the thread's last round. If it returns false there is
        // nothing to stop, and microphone_ may be null.
        if (!capture())
            return;
        microphone_->stop();
        is_capturing_ = false;
        // Full buffers have gone back already, so only the front one can be partly filled.
        if (driver_.current() && driver_.current()->length > 0)
            driver_.return_current();
    }

    void reset()
    {
        // stop() takes the lock itself, and the mutex isn't recursive, so it has to come before
        // the lock here.
        stop();
        const auto lock = driver_.lock();
        driver_.return_all();
    }

private:
    /// Stores what has been heard. False if capture is not, or no longer, running.
    bool capture()
    {
        if (!is_capturing_)
            return false;
        if (const auto heard = microphone_->read())
            store(*heard);
        else
            lose_microphone();
        return is_capturing_;
    }

    void store(std::span<const std::byte> heard)
    {
        // One read may span several buffers: 250 bytes fill two of 100 and leave 50 in a third.
        while (!heard.empty() && driver_.current()) {
            heard = heard.subspan(driver_.current()->append(heard));
            if (driver_.current()->is_full())
                driver_.return_current();
        }
    }

    void lose_microphone()
    {
        microphone_.reset();
        is_capturing_ = false;
        // The buffers go back before the close message, so the program gets them all first.
        driver_.return_all();
        driver_.notify_close();
    }

    std::unique_ptr<Microphone> microphone_; ///< Null once it has gone away.
    bool is_capturing_ = false;
    WaveDriver driver_; ///< Last, because its thread uses the rest.
};

void WaveInClose::operator()(WaveIn* device) const
{
    // Needs the complete type, which the header doesn't give. driver_ is destroyed first, so its
    // thread has ended before the microphone goes.
    delete device;
}

WaveInHandle waveInOpen(const WaveFormat& format, MessageQueue& client)
{
    auto microphone = open_microphone(format);
    return WaveInHandle(microphone ? new WaveIn(std::move(microphone), client) : nullptr);
}

void waveInAddBuffer(WaveIn& device, WaveHeader& header)
{
    device.add_buffer(header);
}

bool waveInStart(WaveIn& device)
{
    return device.start();
}

void waveInStop(WaveIn& device)
{
    device.stop();
}

void waveInReset(WaveIn& device)
{
    device.reset();
}

} // namespace platform
