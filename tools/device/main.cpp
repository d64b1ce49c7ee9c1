// Works the running device from outside, as a hand on its stylus and keys would.

#include "hardware_button.h"
#include "platform/control/control_client.h"
#include "platform/device/device.h"

#include <cstdio>

namespace {

/// The keys of the window that the names of `key` stand for.
constexpr const char* key_help =
    "  softleft and softright are F1 and F2, the soft keys; back is Escape on a Smartphone and\n"
    "  Backspace on a Pocket PC; enter is Return; the others are the keys of their names.\n";

} // namespace

int main(int argc, char** argv)
{
    const platform::Words command(argv + 1, argv + argc);
    const std::string usage = "usage: " + platform::command_usage() + " | button N";
    if (command.empty())
        platform::fail(usage);
    if (command.front() == "--help") {
        std::puts(usage.c_str());
        std::puts(("key NAME: " + platform::key_names()).c_str());
        std::fputs(key_help, stdout);
        return 0;
    }

    const auto complaint = command.front() == "button"
                               ? press_hardware_button(command.size() == 2 ? command[1] : "")
                               : platform::send_command(command);
    if (!complaint)
        platform::fail("no device is running in " + platform::device().folder.string());
    if (!complaint->empty())
        platform::fail(*complaint);
    return 0;
}
