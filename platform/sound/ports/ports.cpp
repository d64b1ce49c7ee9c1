/*
 * Picks the code that serves as the device's microphone or speaker by the kind of its port. Both
 * public functions hand the opener they chose to open_port, which checks the format, calls the
 * opener and reports a failure.
 */
#include "platform/device/device.h"
#include "platform/sound/ports/alsa.h"
#include "platform/sound/ports/file_microphone.h"
#include "platform/sound/ports/file_speaker.h"

namespace platform {
namespace {

template <typename Port>
std::unique_ptr<Port> open_port(std::string_view role, const SoundPort& port,
                                const WaveFormat& format,
                                Opened<Port> (*open)(const std::string&, const WaveFormat&))
{
    // An unsupported format never reaches the opener, so the ports opened here may divide by the
    // frame size and the sample rate.
    Opened<Port> opened =
        format.is_supported() ? open(port.name, format) : Opened<Port>{.error = "no such format"};
    // The null port marks the failure, not the text. The reason ends in the report, and the caller
    // sees just null.
    if (!opened.port) {
        report("can't open the " + std::string(role) + " \"" + port.name + "\" for " +
               format.describe() + ": " + opened.error);
    }
    return std::move(opened.port);
}

} // namespace

std::unique_ptr<Microphone> open_microphone(const WaveFormat& format)
{
    const SoundPort& port = device().microphone;
    const bool is_alsa = port.kind == SoundPort::Kind::Alsa;
    return open_port("microphone", port, format,
                     is_alsa ? open_alsa_microphone : open_file_microphone);
}

std::unique_ptr<Speaker> open_speaker(const WaveFormat& format)
{
    const SoundPort& port = device().speaker;
    if (port.kind == SoundPort::Kind::Alsa)
        return open_port("speaker", port, format, open_alsa_speaker);
    // Any kind other than Alsa and Folder gets the speaker that keeps nothing.
    const bool is_kept = port.kind == SoundPort::Kind::Folder;
    return open_port("speaker", port, format, is_kept ? open_file_speaker : open_unheard_speaker);
}

} // namespace platform
