#pragma once

#include "platform/geometry.h"

#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace platform {

enum class Edition { PocketPC, Smartphone };
enum class DisplayKind { X11, None };

/// What stands in for the microphone or the speaker.
struct SoundPort {
    enum class Kind { Alsa, File, Folder, None };

    Kind kind = Kind::Alsa;
    std::string name = "default"; ///< The ALSA device, or the host path of the file or folder.
};

/// Which handheld this process is, and how it is attached to the desktop.
struct Device {
    std::filesystem::path folder; ///< Absolute. The root of the device's storage.
    Edition edition = Edition::PocketPC;
    int system_version = 5; ///< The major version: 4 or 5.
    Size screen{480, 640};  ///< On a Smartphone, of a width at which the system shows its bars.
    DisplayKind display = DisplayKind::X11;
    SoundPort microphone;
    SoundPort speaker;
};

/// The device, as the QUILLORY_* variables describe it at the first call. A value that makes no
/// sense ends the process with one line that names the variable. Any thread may call.
const Device& device();

/// Reads the variables again. No other thread may be using the device meanwhile.
void reload_device();

/// Writes "quillory: `message`" as one line to standard error. Any thread may call.
void report(std::string_view message);

/// Says what is wrong with a file that is met again and again and left alone each time: once for
/// each file, and once more each time that the fault comes back after the file was found sound.
/// Each kind of fault has one of these. Any thread may call.
class ReportOnce {
public:
    /// As `report`, unless this fault was said of `path` (a device path) since it was last sound.
    void operator()(std::u16string_view path, std::string_view message);

    /// The file at `path` no longer has the fault, so that it is said again should it come back.
    void mended(std::u16string_view path);

private:
    std::mutex mutex_;
    std::set<std::filesystem::path> said_;
};

/// Reports `message` and ends the process at once, with status 1.
[[noreturn]] void fail(std::string_view message);

} // namespace platform
