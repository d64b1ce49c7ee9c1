#pragma once

#include "platform/geometry.h"

#include <filesystem>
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

/// As `report`, the first time that this message is given: for a file that is met again and again
/// and left alone each time.
void report_once(std::string_view message);

/// Reports `message` and ends the process at once, with status 1.
[[noreturn]] void fail(std::string_view message);

} // namespace platform
