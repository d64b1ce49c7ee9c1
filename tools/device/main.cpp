// Works the running device from outside, as a hand on its stylus and keys would.

#include "platform/control/control_client.h"
#include "platform/device/device.h"

int main(int argc, char** argv)
{
    const platform::Words command(argv + 1, argv + argc);
    if (command.empty() || command.front() == "--help")
        platform::fail("usage: " + platform::command_usage());

    const auto complaint = platform::send_command(command);
    if (!complaint)
        platform::fail("no device is running in " + platform::device().folder.string());
    if (!complaint->empty())
        platform::fail(*complaint);
    return 0;
}
