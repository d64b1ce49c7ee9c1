/*
 * Looks up a button's command line in the registry and carries it out if it names the recorder. A
 * recorder that is already running gets the arguments through its window; otherwise a new process
 * is started and polled until it answers commands or ends. An empty complaint means that all went
 * well.
 */
#include "hardware_button.h"

#include "platform/control/control_client.h"
#include "platform/desktop/launcher.h"
#include "platform/files/storage.h"
#include "platform/registry/registry.h"
#include "platform/text/lines.h"
#include "platform/text/unicode.h"

#include <future>

namespace {

using platform::Complaint;

constexpr std::u16string_view recorder_window_class = u"SkinnerClass_Quillory";
// Limits each wait between two tries, not the whole start-up.
constexpr std::chrono::milliseconds start_up_patience_step{10};

// Nothing means that no button has this number, while an empty text means a button without a
// command. Numbers are compared as text, so "01" is not button 1.
std::optional<std::u16string> command_of_button(std::string_view number)
{
    for (int button = 1; button <= platform::hardware_button_count; ++button) {
        if (number != std::to_string(button))
            continue;
        const auto value = platform::RegQueryValue(platform::hardware_button_key(button), u"");
        const auto* text = value ? std::get_if<std::u16string>(&*value) : nullptr;
        return text ? *text : u"";
    }
    return std::nullopt;
}

Complaint start_recorder(const std::string& arguments)
{
    std::error_code ignored;
    // The recorder is looked for beside this program, whatever the working directory is.
    const auto own_path = std::filesystem::read_symlink("/proc/self/exe", ignored);
    // Shared with the callback, which may run long after this function has returned, when the
    // recorder finally ends.
    const auto ending = std::make_shared<std::promise<bool>>();
    std::future<bool> ended_well = ending->get_future();
    if (!platform::spawn({own_path.parent_path() / "quillory", arguments},
                         [ending](bool succeeded) { ending->set_value(succeeded); }))
        return "the button did nothing";

    // Until its socket exists there is nothing to wait on.
    while (!platform::send_command({std::string(platform::rest_command)})) {
        // This wait is also the pause between tries. A recorder that ends well before it ever
        // answers is no failure.
        if (ended_well.wait_for(start_up_patience_step) == std::future_status::ready)
            return ended_well.get() ? ""
                                    : "the recorder could not start; run it by hand to see why";
    }
    return {};
}

} // namespace

Complaint press_hardware_button(std::string_view number)
{
    const auto command = command_of_button(number);
    if (!command)
        return "button takes a number from 1 to " + std::to_string(platform::hardware_button_count);
    // Pressing a button that has no command does nothing, and that is no mistake.
    if (command->empty())
        return {};

    // The quotes are part of the comparison. `substr` stops at the end of a shorter command, which
    // then simply doesn't match.
    const std::u16string program = u'"' + std::u16string(platform::GetModuleFileName()) + u'"';
    if (!platform::equal_ignoring_case(command->substr(0, program.size()), program))
        return "that button is set to a program that this device doesn't have";

    const std::string arguments(platform::trim(platform::to_utf8(command->substr(program.size()))));
    if (platform::hand_over(recorder_window_class, platform::from_utf8(arguments)))
        return {};
    return start_recorder(arguments);
}
