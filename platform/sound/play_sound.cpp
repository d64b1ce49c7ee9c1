/*
 * Plays a wave file on the calling thread, feeding the speaker piece by piece until the file ends,
 * the device fails or it stops taking data.
 */
#include "platform/sound/play_sound.h"

#include "platform/files/storage.h"
#include "platform/sound/ports/speaker.h"
#include "platform/sound/ports/wave_file.h"

#include <thread>

namespace platform {
namespace {

/// The caller is the user interface, which a speaker that takes nothing must not freeze for good.
constexpr std::chrono::seconds patience{2};

bool play(WaveFileReader& file, Speaker& speaker)
{
    const WaveFormat& format = file.format();
    std::chrono::microseconds stalled{};
    for (std::size_t played = 0; stalled < patience;) {
        const auto frames = file.read(played, format.sample_rate);
        if (frames.empty())
            return true;
        const auto taken = speaker.write(frames);
        if (!taken)
            return false;
        played += *taken / format.frame_size();
        // Counts only waiting without progress, so long sounds are not cut off. With a period of
        // 50 ms, 40 writes in a row that take nothing reach the limit.
        stalled = *taken > 0 ? stalled.zero() : stalled + speaker.period();
        if (*taken < frames.size())
            std::this_thread::sleep_for(speaker.period());
    }
    // Without this, closing the speaker could wait for the sound it still holds.
    speaker.discard();
    return false;
}

} // namespace

bool sndPlaySound(std::u16string_view path)
{
    WaveFileReader file(host_path(path).value_or(""));
    if (!file.is_ok())
        return false;
    const auto speaker = open_speaker(file.format());
    return speaker && play(file, *speaker);
}

} // namespace platform
