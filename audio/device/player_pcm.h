#pragma once

#include "audio/flow/provider.h"
#include "audio/flow/slices.h"
#include "base/threads/thread.h"
#include "platform/sound/wave_out.h"

#include <array>

namespace audio {

/// The end of the playback graph: pulls its source into the speaker, on a thread of its own. The
/// speaker is open only while there is something to play. Any thread may call, and no call waits
/// for sound, nor for a pull that is under way.
class PlayerPCM final : public Consumer<PCMData> {
public:
    PlayerPCM();

    /// Plays from where the source stands, or resumes after pause().
    void play();

    /// Falls silent, and forgets all that it has pulled. Another source may be linked and played
    /// straight away.
    void stop();

    void pause();

    /// False from play() until stop(), until the end of the stream has been heard (at once when the
    /// source has nothing at all to give), or until the speaker fails.
    [[nodiscard]] bool is_finished() const;

    /// From 0 to 1; other values are clamped.
    void set_volume(double volume);
    [[nodiscard]] double get_volume() const;

    /// The peak, from 0 to 1, of the buffer played last. The channel is clamped to 0 or 1.
    [[nodiscard]] double get_level(int channel) const;

    /// A fatal error: the player can't be pushed to.
    void on_data(const PCMData& slice) override;

private:
    /// Where playback stands. Only the thread changes it; a stop, and a speaker that fails, take
    /// any state but Idle to Cancelled.
    enum class State {
        /// The speaker is closed. While play() is wanted, on_control() pulls: a slice opens the
        /// speaker for Playing, and nothing at all means that playback has finished. It pulls again
        /// each time the speaker has closed, as a change of format or a seek may have left more.
        Idle,
        /// The speaker is open, and each buffer that comes back is filled and lent again, until a
        /// fill comes up short: Draining.
        Playing,
        /// The stream has ended or changed format, and its last buffers are playing. The speaker
        /// closes once all are back: Idle.
        Draining,
        /// The stream was given up: the thread resets the speaker, and it is Idle once closed.
        Cancelled,
    };

    struct Buffer : platform::WaveHeader {
        bool is_lent = false; ///< Until we have seen the message that returns it.
    };

    /// What callers ask of the thread and learn from it. The thread holds the consumer's lock for
    /// all that it does, pulls included, and this lock only inside it and for a moment, so that
    /// callers, who take this one alone, never wait on a read.
    struct Requests {
        bool wants_play = false;
        bool wants_pause = false;
        bool is_finished = true;
        /// Counts the calls of stop(). The thread cancels what it has as soon as it sees a new one,
        /// whatever came after it, as by then another source may have been linked and played.
        unsigned stops = 0;
        /// Counts the calls of play(), so that the thread's own ending leaves alone one that it
        /// hasn't seen yet: that one is for what the source has now.
        unsigned plays = 0;
        double volume = 1.0;
        std::array<double, 2> levels{};

        /// Playback has ended, or is to end, and nothing more is wanted of it.
        void end()
        {
            wants_play = false;
            wants_pause = false;
            is_finished = true;
        }
    };

    void run();
    void handle(const platform::Message& message);
    /// Brings the thread's copy of the requests up to date, and cancels for a new stop.
    void take_requests();
    void on_control();
    void on_buffer_returned(Buffer& buffer);
    void on_device_closed();

    /// Ends playback as stop() does, for the player's own reasons: the end of the stream has been
    /// heard, there was nothing to hear, or the speaker failed. A play() that came after the thread
    /// took its requests is kept, and is taken up next.
    void finish();
    void cancel();

    void post_control();
    void open_device();
    void close_device_if_drained();
    void apply_volume();
    void lend_free_buffers();
    void fill(Buffer& buffer);
    /// Pulls the next slice into `held_back_`, unless one is held back already. False when nothing
    /// is held back even so: the stream has ended, or at least has nothing more for now.
    [[nodiscard]] bool pull_unless_held_back();

    static constexpr int buffer_count = 6;

    mutable liba::Mutex requests_mutex_; ///< Guards `requests_`, and the changes of `device_`.
    Requests requests_;

    // The thread's own, under the consumer's lock.
    platform::MessageQueue messages_;
    std::array<Buffer, buffer_count> buffers_;
    platform::WaveOutHandle device_; ///< Also read by set_volume().
    PCMFormat device_format_;
    PCMData held_back_; ///< Pulled, but not in a buffer yet.
    State state_ = State::Idle;
    bool is_paused_ = false;
    bool wants_play_ = false;
    bool wants_pause_ = false;
    unsigned stops_seen_ = 0;
    unsigned plays_seen_ = 0;
    // Last, so that the thread ends before anything that it uses goes away.
    liba::Thread thread_{[this] { run(); }, [this] { post_control(); }};
};

} // namespace audio
