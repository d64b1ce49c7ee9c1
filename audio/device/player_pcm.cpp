/*
 * Plays what its own thread pulls from the source. Public methods record a request under
 * requests_mutex_ and, where the thread must act, post a message; run() handles these and the
 * device's messages one by one. The first slice gives the format to open the device with, then
 * buffers are filled, lent and refilled as they return. When the source ends, the format changes
 * or playing is cancelled, the device closes once no buffer is lent. Where both locks are held,
 * mutex() is taken first.
 */
#include "audio/device/player_pcm.h"

#include "audio/device/wave_format.h"
#include "base/diagnostics/fatal_error.h"

#include <algorithm>
#include <cstdlib>

namespace audio {
namespace {

using platform::MessageId;

constexpr int buffer_milliseconds = 200;
constexpr int frames_per_pull = 0x4000;

/// From 0 to 1; always 0 unless the samples have 8 or 16 bits.
double peak_level(std::span<const std::byte> bytes, const PCMFormat& format, int channel)
{
    if (format.bits_per_sample != 8 && format.bits_per_sample != 16)
        return 0.0;
    const int frames = static_cast<int>(bytes.size()) / format.bytes_per_frame();
    int peak = 0;
    for (int frame = 0; frame < frames; ++frame)
        peak = std::max(peak, std::abs(format.sample_at(bytes, frame, channel)));
    // For 16 bits the divisor is 32768, so a sample of -32768 gives 1.0 and one of 16384 gives
    // 0.5.
    return static_cast<double>(peak) / (1 << (format.bits_per_sample - 1));
}

} // namespace

PlayerPCM::PlayerPCM()
{
    thread_.start();
}

void PlayerPCM::play()
{
    const liba::Lock lock(requests_mutex_);
    requests_.wants_play = true;
    requests_.wants_pause = false;
    requests_.is_finished = false;
    // Counted so that finish() can tell a newer play() from the one it is ending.
    ++requests_.plays;
    post_control();
}

void PlayerPCM::stop()
{
    const liba::Lock lock(requests_mutex_);
    requests_.end();
    // Counted, since a play() right after this sets wants_play again: the flag alone would hide
    // the stop, and the old sound would go on.
    ++requests_.stops;
    post_control();
}

void PlayerPCM::pause()
{
    const liba::Lock lock(requests_mutex_);
    requests_.wants_pause = true;
    post_control();
}

bool PlayerPCM::is_finished() const
{
    const liba::Lock lock(requests_mutex_);
    return requests_.is_finished;
}

void PlayerPCM::set_volume(double volume)
{
    const liba::Lock lock(requests_mutex_);
    // Written so that NaN fails the comparison and gives 0.0.
    requests_.volume = volume > 0.0 ? std::min(volume, 1.0) : 0.0;
    apply_volume();
}

double PlayerPCM::get_volume() const
{
    const liba::Lock lock(requests_mutex_);
    return requests_.volume;
}

double PlayerPCM::get_level(int channel) const
{
    const liba::Lock lock(requests_mutex_);
    return requests_.levels[std::clamp(channel, 0, 1)];
}

void PlayerPCM::on_data(const PCMData& /*slice*/)
{
    liba::fatal_error(u"PlayerPCM::on_data", u"on_data unexpected - player is active object");
}

void PlayerPCM::run()
{
    liba::Thread::set_priority(+1);
    while (!thread_.stop_requested()) {
        handle(*messages_.get());
        close_device_if_drained();
    }
    if (device_)
        platform::waveOutReset(*device_);
}

void PlayerPCM::handle(const platform::Message& message)
{
    const liba::Lock lock(mutex());
    // Comes first, so that a buffer returned after a stop() finds the state Cancelled and isn't
    // refilled.
    take_requests();
    switch (message.id) {
    case MessageId::WaveOutOpen:
        apply_volume();
        lend_free_buffers();
        break;
    case MessageId::WaveOutDone:
        on_buffer_returned(static_cast<Buffer&>(*message.pointer<platform::WaveHeader>()));
        break;
    case MessageId::WaveOutClose:
        on_device_closed();
        break;
    default:
        on_control();
    }
}

void PlayerPCM::take_requests()
{
    // Held just for the copying. mutex() stays locked during pulls, and callers of play() or
    // stop() shouldn't have to wait for those.
    const liba::Lock lock(requests_mutex_);
    wants_play_ = requests_.wants_play;
    wants_pause_ = requests_.wants_pause;
    plays_seen_ = requests_.plays;
    if (requests_.stops != stops_seen_) {
        stops_seen_ = requests_.stops;
        cancel();
    }
}

void PlayerPCM::on_control()
{
    // While an old device is still open, a new play() waits: on_device_closed() sets Idle and
    // posts the message that leads back here.
    if (state_ == State::Idle && wants_play_) {
        if (!pull_unless_held_back())
            return finish();
        open_device();
    }
    if (!device_)
        return;

    // Makes the device return its lent buffers at once instead of playing them out.
    if (state_ == State::Cancelled)
        platform::waveOutReset(*device_);
    if (wants_pause_ && !is_paused_)
        platform::waveOutPause(*device_);
    else if (!wants_pause_ && is_paused_)
        platform::waveOutRestart(*device_);
    is_paused_ = wants_pause_;
}

void PlayerPCM::on_buffer_returned(Buffer& buffer)
{
    buffer.is_lent = false;
    const double left = peak_level(buffer.data(), device_format_, 0);
    const double right =
        device_format_.channels > 1 ? peak_level(buffer.data(), device_format_, 1) : left;
    {
        const liba::Lock lock(requests_mutex_);
        requests_.levels = {left, right};
    }
    lend_free_buffers();
}

void PlayerPCM::on_device_closed()
{
    state_ = State::Idle;
    is_paused_ = false;
    {
        const liba::Lock lock(requests_mutex_);
        requests_.levels = {};
    }
    // on_control() sees whether there is more to play.
    post_control();
}

void PlayerPCM::finish()
{
    {
        const liba::Lock lock(requests_mutex_);
        // A play() that came after take_requests() must survive the end of the previous one.
        if (requests_.plays == plays_seen_)
            requests_.end();
    }
    wants_play_ = false;
    wants_pause_ = false;
    cancel();
    post_control();
}

void PlayerPCM::cancel()
{
    held_back_ = {};
    if (state_ != State::Idle)
        state_ = State::Cancelled;
}

void PlayerPCM::post_control()
{
    messages_.post({.id = MessageId::User});
}

void PlayerPCM::open_device()
{
    device_format_ = held_back_.format;
    auto device = platform::waveOutOpen(to_wave_format(device_format_), messages_);
    if (!device)
        return finish();
    {
        // apply_volume() reads device_ on callers' threads under this lock.
        const liba::Lock lock(requests_mutex_);
        device_ = std::move(device);
    }
    state_ = State::Playing;
    // At 44100 Hz this is 8820 frames, or 35280 bytes of 16-bit stereo. Resizing may move the
    // bytes, which is allowed here because no buffer is lent while the device is closed.
    const int frames = device_format_.sample_rate * buffer_milliseconds / 1000;
    for (Buffer& buffer : buffers_)
        buffer.buffer.resize(frames * device_format_.bytes_per_frame());
}

void PlayerPCM::close_device_if_drained()
{
    // Closing waits for the speaker, so it comes after the lock has been released.
    platform::WaveOutHandle closing;
    // Declared after `closing`, so it is released before that handle is destroyed.
    const liba::Lock lock(mutex());
    if (state_ != State::Playing && std::ranges::none_of(buffers_, &Buffer::is_lent)) {
        const liba::Lock requests_lock(requests_mutex_);
        closing = std::move(device_);
    }
}

void PlayerPCM::apply_volume()
{
    // set_volume() already holds this mutex when it calls, so it has to allow a second lock by the
    // same thread.
    const liba::Lock lock(requests_mutex_);
    if (device_) {
        platform::waveOutSetVolume(
            *device_, static_cast<std::uint16_t>(requests_.volume * platform::full_volume));
    }
}

void PlayerPCM::lend_free_buffers()
{
    for (Buffer& buffer : buffers_) {
        // The state is checked for each buffer, since a short fill or a failed write in this loop
        // changes it.
        if (state_ != State::Playing || buffer.is_lent)
            continue;
        fill(buffer);
        if (!buffer.is_full())
            state_ = State::Draining;
        buffer.is_lent = platform::waveOutWrite(*device_, buffer);
        if (!buffer.is_lent)
            finish();
    }
}

void PlayerPCM::fill(Buffer& buffer)
{
    buffer.length = 0;
    // Stops at a slice of another format and keeps it held back. The short buffer leads to
    // Draining, and after the close on_control() opens a device for that slice. What doesn't fit
    // is kept too: of 16384 frames pulled, a buffer of 8820 leaves 7564 for the next.
    while (!buffer.is_full() && pull_unless_held_back() &&
           same_pcm_format(held_back_.format, device_format_))
        held_back_ = held_back_.after(buffer.append(held_back_.buffer.bytes()));
}

bool PlayerPCM::pull_unless_held_back()
{
    if (held_back_.buffer.empty())
        held_back_ = pull(frames_per_pull);
    return !held_back_.buffer.empty();
}

} // namespace audio
