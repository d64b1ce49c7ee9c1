#include "platform/device/device.h"

#include "platform/files/storage.h"
#include "platform/text/numbers.h"
#include "platform/text/unicode.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace platform {
namespace {

constexpr int smallest_screen_side = 128;
constexpr int largest_screen_side = 4096;

/// The widths at which the system gives a Smartphone its title bar and soft keys. At any other it
/// would show neither, and the soft keys could be neither seen nor pressed.
constexpr std::array smartphone_screen_widths{176, 240, 352, 480};

struct Model {
    std::string_view name;
    Edition edition;
    int system_version;
};

constexpr std::array models{
    Model{"pocketpc", Edition::PocketPC, 5},
    Model{"smartphone", Edition::Smartphone, 5},
    Model{"pocketpc2003", Edition::PocketPC, 4},
    Model{"smartphone2003", Edition::Smartphone, 4},
};

std::string_view variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

/// The parsed value of a variable; an unset or empty one reads as `fallback`.
template <typename Parser>
auto setting(const char* name, std::string_view fallback, Parser parse, std::string_view takes)
{
    const std::string_view text = variable(name);
    auto value = parse(text.empty() ? fallback : text);
    if (!value)
        fail(std::string(name) + " takes " + std::string(takes));
    return *value;
}

std::optional<std::filesystem::path> parse_folder(std::string_view text)
{
    std::error_code error;
    const auto folder = std::filesystem::absolute(text, error);
    if (error)
        return std::nullopt;
    create_private_folders(folder);
    auto resolved = std::filesystem::canonical(folder, error);
    if (error || !std::filesystem::is_directory(resolved, error))
        return std::nullopt;
    return resolved;
}

/// QUILLORY_DEVICE, else the usual place for a user's data. By the XDG convention a relative
/// XDG_DATA_HOME is ignored, since it would lead elsewhere from each folder that the program starts
/// in; and a home that isn't absolute is no home.
std::filesystem::path device_folder()
{
    if (!variable("QUILLORY_DEVICE").empty())
        return setting("QUILLORY_DEVICE", "", parse_folder, "a folder that exists or can be made");

    const char* source = "XDG_DATA_HOME";
    std::string_view within = "quillory";
    std::string_view base = variable(source);
    if (!base.starts_with('/')) {
        source = "HOME";
        within = ".local/share/quillory";
        base = variable(source);
        if (!base.starts_with('/'))
            fail("HOME takes the absolute path of a home folder, unless QUILLORY_DEVICE names "
                 "the device's folder");
    }
    auto parsed = parse_folder(std::string(base) + "/" + std::string(within));
    if (!parsed) {
        fail(std::string(source) + " takes a folder in which " + std::string(within) +
             " exists or can be made");
    }
    return *parsed;
}

std::optional<Model> parse_model(std::string_view text)
{
    for (const Model& model : models) {
        if (model.name == text)
            return model;
    }
    return std::nullopt;
}

std::optional<int> parse_screen_side(std::string_view text)
{
    return parse_number(text, smallest_screen_side, largest_screen_side);
}

std::optional<Size> parse_screen(std::string_view text, Edition edition)
{
    const size_t cross = text.find('x');
    if (cross == std::string_view::npos)
        return std::nullopt;
    const auto width = parse_screen_side(text.substr(0, cross));
    const auto height = parse_screen_side(text.substr(cross + 1));
    if (!width || !height)
        return std::nullopt;
    if (edition == Edition::Smartphone &&
        std::ranges::find(smartphone_screen_widths, *width) == smartphone_screen_widths.end())
        return std::nullopt;
    return Size{*width, *height};
}

std::optional<DisplayKind> parse_display(std::string_view text)
{
    if (text == "x11")
        return DisplayKind::X11;
    if (text == "none")
        return DisplayKind::None;
    return std::nullopt;
}

std::optional<SoundPort> parse_port(std::string_view text, std::string_view prefix,
                                    SoundPort::Kind kind)
{
    if (!text.starts_with(prefix) || text == prefix)
        return std::nullopt;
    return SoundPort{kind, std::string(text.substr(prefix.size()))};
}

std::optional<SoundPort> parse_microphone(std::string_view text)
{
    if (auto port = parse_port(text, "file:", SoundPort::Kind::File))
        return port;
    return parse_port(text, "alsa:", SoundPort::Kind::Alsa);
}

std::optional<SoundPort> parse_speaker(std::string_view text)
{
    if (text == "none")
        return SoundPort{SoundPort::Kind::None, {}};
    if (auto port = parse_port(text, "dir:", SoundPort::Kind::Folder))
        return port;
    return parse_port(text, "alsa:", SoundPort::Kind::Alsa);
}

Device read_environment()
{
    const Model model = setting("QUILLORY_MODEL", "pocketpc", parse_model,
                                "pocketpc, smartphone, pocketpc2003 or smartphone2003");
    const bool is_phone = model.edition == Edition::Smartphone;

    Device result{.edition = model.edition, .system_version = model.system_version};
    result.screen = setting(
        "QUILLORY_SCREEN", is_phone ? "240x320" : "480x640",
        [&model](std::string_view text) { return parse_screen(text, model.edition); },
        "WIDTHxHEIGHT, each from 128 to 4096, and on a Smartphone 176, 240, 352 or 480 wide");
    result.display = setting("QUILLORY_DISPLAY", "x11", parse_display, "x11 or none");
    result.microphone =
        setting("QUILLORY_MIC", "alsa:default", parse_microphone, "alsa:NAME or file:PATH");
    result.speaker =
        setting("QUILLORY_SPEAKER", "alsa:default", parse_speaker, "alsa:NAME, dir:PATH or none");
    // Last, so that no folder is made for a device that will not start.
    result.folder = device_folder();
    create_standard_folders(result.folder);
    return result;
}

Device& current_device()
{
    // Never destroyed, so that the destructors of other statics may still use the device.
    static auto* const current = new Device(read_environment());
    return *current;
}

} // namespace

const Device& device()
{
    return current_device();
}

void reload_device()
{
    current_device() = read_environment();
}

void report(std::string_view message)
{
    std::fprintf(stderr, "quillory: %.*s\n", static_cast<int>(message.size()), message.data());
}

namespace {

/// The same file for each of the paths that lead to it, and another on each device.
std::filesystem::path file_key(std::u16string_view path)
{
    auto host = host_path(path);
    return host ? std::move(*host) : device().folder / to_utf8(path);
}

} // namespace

void ReportOnce::operator()(std::u16string_view path, std::string_view message)
{
    const std::scoped_lock lock(mutex_);
    if (said_.insert(file_key(path)).second)
        report(message);
}

void ReportOnce::mended(std::u16string_view path)
{
    const std::scoped_lock lock(mutex_);
    if (!said_.empty())
        said_.erase(file_key(path));
}

void fail(std::string_view message)
{
    report(message);
    std::_Exit(EXIT_FAILURE);
}

} // namespace platform
