#pragma once

#include "audio/flow/provider.h"
#include "audio/flow/slices.h"
#include "base/threads/thread.h"
#include "platform/sound/wave_in.h"

#include <array>

namespace audio {

/// The source of the recording graph: pushes what the microphone hears, on a thread of its own.
class RecorderPCM final : public Provider<PCMData> {
public:
    /// Opens the microphone, without capturing yet. See is_open().
    RecorderPCM(int channels, int sample_rate, int bits_per_sample);

    /// Pushes everything captured so far before it returns, so destroy it while it is linked.
    ~RecorderPCM() override;

    bool start();
    bool stop();

    /// False if the microphone wouldn't open, and for good once capture has ended by itself: the
    /// microphone went away, or the graph fell so far behind that the driver had no buffer left.
    [[nodiscard]] bool is_open() const;

    /// True after a failed start(), after stop(), and when the microphone has gone away.
    [[nodiscard]] bool has_failed() const;

    [[nodiscard]] int get_channels() const { return format_.channels; }
    [[nodiscard]] int get_bits_per_sample() const { return format_.bits_per_sample; }
    [[nodiscard]] int get_sample_rate() const { return format_.sample_rate; }
    [[nodiscard]] int get_bitrate() const;

    /// A fatal error: the recorder can't be pulled.
    PCMData get_data(int count) override;

private:
    void run();
    void on_buffer_returned(platform::WaveHeader& header);
    void on_device_closed();

    static constexpr int buffer_count = 20;

    const PCMFormat format_;
    mutable liba::Mutex mutex_;
    platform::MessageQueue messages_;
    std::array<platform::WaveHeader, buffer_count> headers_;
    platform::WaveInHandle device_;
    bool has_overrun_ = false;
    bool is_stopped_ = false;
    // Last, so that the thread ends before anything that it uses goes away. It deals with the
    // buffers that the closing device returns before it sees the quit.
    liba::Thread thread_{[this] { run(); }, [this] { messages_.post_quit(); }};
};

/// Whether this device lets a program hear the phone line.
[[nodiscard]] bool call_recording_supported();

} // namespace audio
