#include "platform/sound/ports/alsa.h"

#include "platform/device/device.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <array>
#include <mutex>

namespace platform {
namespace {

using namespace std::chrono_literals;
using std::chrono::microseconds;

/// Long, so that a stalled program loses no words. It adds no delay, as it is emptied all the time.
constexpr microseconds capture_buffer = 1s;
/// Short, because it is how late a change of volume is heard.
constexpr microseconds playback_buffer = 200ms;
/// Short, because the period that the device is still filling can't be read when capture stops.
constexpr microseconds device_period = 20ms;
constexpr microseconds longest_rest = 50ms;

struct ClosePcm {
    void operator()(snd_pcm_t* pcm) const { snd_pcm_close(pcm); }
};

/// An open ALSA device on which no transfer waits.
struct Stream {
    std::unique_ptr<snd_pcm_t, ClosePcm> pcm;
    std::size_t frame_size = 0;
    snd_pcm_uframes_t buffer_frames = 0;
    microseconds rest{}; ///< A safe fraction of the buffer that the device granted.
};

snd_pcm_format_t sample_format(const WaveFormat& format)
{
    constexpr std::array by_size{SND_PCM_FORMAT_U8, SND_PCM_FORMAT_S16_LE, SND_PCM_FORMAT_S24_3LE,
                                 SND_PCM_FORMAT_S32_LE};
    return by_size[format.sample_size() - 1];
}

/// Like every ALSA call, it returns a negative error number on failure.
int configure(Stream& stream, const WaveFormat& format, microseconds buffer)
{
    snd_pcm_t* const pcm = stream.pcm.get();
    std::vector<std::byte> storage(snd_pcm_hw_params_sizeof());
    auto* const params = reinterpret_cast<snd_pcm_hw_params_t*>(storage.data());
    auto buffer_time = static_cast<unsigned>(buffer.count());
    auto period_time = static_cast<unsigned>(device_period.count());

    int result = 0;
    const auto ok = [&result](int status) { return (result = status) >= 0; };
    if (ok(snd_pcm_hw_params_any(pcm, params)) &&
        ok(snd_pcm_hw_params_set_access(pcm, params, SND_PCM_ACCESS_RW_INTERLEAVED)) &&
        ok(snd_pcm_hw_params_set_format(pcm, params, sample_format(format))) &&
        ok(snd_pcm_hw_params_set_channels(pcm, params, format.channels)) &&
        ok(snd_pcm_hw_params_set_rate(pcm, params, format.sample_rate, 0))) {
        // The sizes are wishes: whatever the device makes of them will do.
        snd_pcm_hw_params_set_period_time_near(pcm, params, &period_time, nullptr);
        snd_pcm_hw_params_set_buffer_time_near(pcm, params, &buffer_time, nullptr);
        if (ok(snd_pcm_hw_params(pcm, params)))
            result = snd_pcm_hw_params_get_buffer_size(params, &stream.buffer_frames);
    }

    const auto granted = microseconds(1s) * std::int64_t(stream.buffer_frames) / format.sample_rate;
    stream.rest = std::min(granted / 4, longest_rest);
    stream.frame_size = format.frame_size();
    return result;
}

void ignore_complaint(const char*, int, const char*, int, const char*, ...) {}

/// Left to itself, ALSA prints a dozen lines about its configuration on a machine with no card.
void silence_alsa()
{
    static std::once_flag once;
    std::call_once(once, snd_lib_error_set_handler, ignore_complaint);
}

template <typename Port, typename AlsaPort>
Opened<Port> open_alsa(const std::string& name, snd_pcm_stream_t direction,
                       const WaveFormat& format, microseconds buffer)
{
    silence_alsa();
    snd_pcm_t* pcm = nullptr;
    if (const int error = snd_pcm_open(&pcm, name.c_str(), direction, SND_PCM_NONBLOCK); error < 0)
        return {.error = snd_strerror(error)};
    Stream stream;
    stream.pcm.reset(pcm);
    if (const int error = configure(stream, format, buffer); error < 0)
        return {.error = snd_strerror(error)};
    return {std::make_unique<AlsaPort>(std::move(stream))};
}

/// The bytes moved by a read or a write that returned `result`. After an overrun, an underrun or a
/// suspend that is none, and the device is ready to go on. Nothing if it is beyond help.
std::optional<std::size_t> transferred(const Stream& stream, snd_pcm_sframes_t result)
{
    if (result >= 0)
        return result * stream.frame_size;
    if (result == -EAGAIN || snd_pcm_recover(stream.pcm.get(), static_cast<int>(result), 1) == 0)
        return 0;
    report("lost the sound device \"" + std::string(snd_pcm_name(stream.pcm.get())) +
           "\": " + snd_strerror(static_cast<int>(result)));
    return std::nullopt;
}

class AlsaMicrophone final : public Microphone {
public:
    explicit AlsaMicrophone(Stream stream)
        : stream_(std::move(stream))
    {}

    bool start() override { return snd_pcm_prepare(pcm()) == 0 && snd_pcm_start(pcm()) == 0; }
    void stop() override { snd_pcm_drop(pcm()); }

    std::optional<std::vector<std::byte>> read() override
    {
        // Recovery leaves the device prepared, but not running.
        if (snd_pcm_state(pcm()) == SND_PCM_STATE_PREPARED)
            snd_pcm_start(pcm());

        const snd_pcm_sframes_t ready = std::min<snd_pcm_sframes_t>(
            snd_pcm_avail(pcm()), static_cast<snd_pcm_sframes_t>(stream_.buffer_frames));
        std::vector<std::byte> heard(ready > 0 ? ready * stream_.frame_size : 0);
        const auto size =
            transferred(stream_, ready > 0 ? snd_pcm_readi(pcm(), heard.data(), ready) : ready);
        if (!size)
            return std::nullopt;
        heard.resize(*size);
        return heard;
    }

    microseconds period() const override { return stream_.rest; }

private:
    [[nodiscard]] snd_pcm_t* pcm() const { return stream_.pcm.get(); }

    Stream stream_;
};

class AlsaSpeaker final : public Speaker {
public:
    explicit AlsaSpeaker(Stream stream)
        : stream_(std::move(stream))
    {}

    ~AlsaSpeaker() override
    {
        resume();
        if (snd_pcm_state(pcm()) != SND_PCM_STATE_RUNNING)
            return;
        snd_pcm_nonblock(pcm(), 0);
        snd_pcm_drain(pcm());
    }

    std::optional<std::size_t> write(std::span<const std::byte> frames) override
    {
        resume();
        const snd_pcm_uframes_t count = frames.size() / stream_.frame_size;
        return transferred(stream_, snd_pcm_writei(pcm(), frames.data(), count));
    }

    // A device that can't pause plays out the little that it holds and runs dry, and the next
    // write recovers from that as from any underrun.
    void pause() override { snd_pcm_pause(pcm(), 1); }

    void discard() override
    {
        snd_pcm_drop(pcm());
        snd_pcm_prepare(pcm());
    }

    microseconds period() const override { return stream_.rest; }

private:
    [[nodiscard]] snd_pcm_t* pcm() const { return stream_.pcm.get(); }

    void resume()
    {
        if (snd_pcm_state(pcm()) == SND_PCM_STATE_PAUSED && snd_pcm_pause(pcm(), 0) < 0)
            AlsaSpeaker::discard();
    }

    Stream stream_;
};

} // namespace

Opened<Microphone> open_alsa_microphone(const std::string& name, const WaveFormat& format)
{
    return open_alsa<Microphone, AlsaMicrophone>(name, SND_PCM_STREAM_CAPTURE, format,
                                                 capture_buffer);
}

Opened<Speaker> open_alsa_speaker(const std::string& name, const WaveFormat& format)
{
    return open_alsa<Speaker, AlsaSpeaker>(name, SND_PCM_STREAM_PLAYBACK, format, playback_buffer);
}

} // namespace platform
