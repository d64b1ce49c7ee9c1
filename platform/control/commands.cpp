#include "platform/control/commands.h"

#include "platform/device/device.h"
#include "platform/drawing/image_codec.h"
#include "platform/phone/line.h"
#include "platform/text/numbers.h"
#include "platform/text/unicode.h"
#include "platform/windows/input.h"
#include "platform/windows/screen.h"
#include "platform/windows/shell_hooks.h"
#include "platform/windows/window.h"

#include <algorithm>
#include <array>
#include <span>

namespace platform {
namespace {

struct Request {
    std::span<const std::string> arguments;
    const std::filesystem::path& working_folder;
};

std::optional<Point> parse_point(std::span<const std::string> words)
{
    const auto x = parse_number(words[0], 0, device().screen.width - 1);
    const auto y = parse_number(words[1], 0, device().screen.height - 1);
    return x && y ? std::optional(Point{*x, *y}) : std::nullopt;
}

Complaint off_the_screen()
{
    return "a point takes X from 0 to " + std::to_string(device().screen.width - 1) +
           " and Y from 0 to " + std::to_string(device().screen.height - 1);
}

template <void (*gesture)(Point)>
Complaint run_at_point(const Request& request)
{
    const auto point = parse_point(request.arguments);
    if (!point)
        return off_the_screen();
    gesture(*point);
    return {};
}

Complaint run_drag(const Request& request)
{
    const auto from = parse_point(request.arguments);
    const auto to = parse_point(request.arguments.subspan(2));
    if (!from || !to)
        return off_the_screen();
    drag(*from, *to);
    return {};
}

/// Stands for the edition's Back key: Escape on a Smartphone, Backspace on a Pocket PC.
constexpr std::optional<VirtualKey> back_key = std::nullopt;

constexpr std::array<std::pair<std::string_view, std::optional<VirtualKey>>, 13> keys{{
    {"softleft", VirtualKey::SoftLeft},
    {"softright", VirtualKey::SoftRight},
    {"up", VirtualKey::Up},
    {"down", VirtualKey::Down},
    {"left", VirtualKey::Left},
    {"right", VirtualKey::Right},
    {"enter", VirtualKey::Return},
    {"back", back_key},
    {"escape", VirtualKey::Escape},
    {"delete", VirtualKey::Delete},
    {"home", VirtualKey::Home},
    {"end", VirtualKey::End},
    {"tab", VirtualKey::Tab},
}};

Complaint run_key(const Request& request)
{
    const VirtualKey back =
        device().edition == Edition::Smartphone ? VirtualKey::Escape : VirtualKey::Backspace;
    for (const auto& [name, key] : keys) {
        if (name == request.arguments[0]) {
            press_key(key.value_or(back));
            return {};
        }
    }
    return "key takes one of " + key_names();
}

Complaint run_type(const Request& request)
{
    type_text(from_utf8(request.arguments[0]));
    return {};
}

Complaint run_choose(const Request& request)
{
    const std::string& caption = request.arguments[0];
    const auto choose = shell_hooks().choose;
    if (!choose || !choose(from_utf8(caption)))
        return "there is no \"" + caption + "\" to choose";
    set_screen_power(true);
    return {};
}

Complaint run_shot(const Request& request)
{
    const std::filesystem::path file = request.working_folder / request.arguments[0];
    return write_png(screenshot(), file) ? Complaint() : "cannot write " + file.string();
}

Complaint run_call(const Request& request)
{
    const auto& words = request.arguments;
    if (words[0] != "in" && words[0] != "out")
        return "a call is either in or out";
    const CallInfo call{.origin = words[0] == "in" ? CallOrigin::Inbound : CallOrigin::Outbound,
                        .name = words.size() > 2 ? from_utf8(words[2]) : u"",
                        .number = from_utf8(words[1])};
    return connect_call(call) ? "" : "the line is busy";
}

Complaint run_hang_up(const Request& /*request*/)
{
    return hang_up() ? "" : "there is no call";
}

Complaint run_hand_over(const Request& request)
{
    const std::u16string class_name = from_utf8(request.arguments[0]);
    for (const WindowHandle window : EnumWindows()) {
        if (GetClassName(window) == class_name && GetParent(window) == no_window) {
            PostMessage({.window = window,
                         .id = MessageId::CopyData,
                         .text = from_utf8(request.arguments[1])});
            return {};
        }
    }
    return "no window of that class is open";
}

struct Command {
    std::string_view name;
    std::string_view parameters;
    size_t fewest_arguments;
    size_t most_arguments;
    Complaint (*run)(const Request&);

    [[nodiscard]] std::string usage() const
    {
        return std::string(name) + (parameters.empty() ? "" : " ") + std::string(parameters);
    }
};

constexpr std::array commands{
    Command{"tap", "X Y", 2, 2, run_at_point<tap>},
    Command{"hold", "X Y", 2, 2, run_at_point<hold>},
    Command{"drag", "X1 Y1 X2 Y2", 4, 4, run_drag},
    Command{"key", "NAME", 1, 1, run_key},
    Command{"type", "TEXT", 1, 1, run_type},
    Command{"choose", "CAPTION", 1, 1, run_choose},
    Command{"shot", "FILE.png", 1, 1, run_shot},
    Command{"call", "in|out NUMBER [NAME]", 2, 3, run_call},
    Command{"hangup", "", 0, 0, run_hang_up},
    Command{rest_command, "", 0, 0, [](const Request&) { return Complaint(); }},
    Command{hand_over_command, "CLASS TEXT", 2, 2, run_hand_over},
};

} // namespace

Complaint run_command(const Words& command, const std::filesystem::path& working_folder)
{
    const auto found = std::find_if(commands.begin(), commands.end(), [&](const Command& each) {
        return !command.empty() && each.name == command.front();
    });
    if (found == commands.end())
        return "usage: " + command_usage();

    const auto arguments = std::span(command).subspan(1);
    if (arguments.size() < found->fewest_arguments || arguments.size() > found->most_arguments)
        return "usage: " + found->usage();
    return found->run({arguments, working_folder});
}

std::string key_names()
{
    std::string names;
    for (const auto& [name, key] : keys)
        names += (names.empty() ? "" : " ") + std::string(name);
    return names;
}

std::string command_usage()
{
    std::string usage;
    for (const Command& command : commands) {
        if (command.name != hand_over_command && command.name != rest_command)
            usage += (usage.empty() ? "" : " | ") + command.usage();
    }
    return usage;
}

} // namespace platform
