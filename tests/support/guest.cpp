/*
 * Runs the guest program and quillory-device from the build folder. The guest gets its command
 * line as one argument, even when empty.
 */
#include "support/guest.h"

namespace test {

Guest::Guest(const std::string& command_line)
    : Process({build_path("tests/guest-program"), command_line})
{}

bool Guest::says(std::string_view text) const
{
    return eventually([&] { return output().find(text) != std::string::npos; });
}

Outcome work_device(std::vector<std::string> command)
{
    command.insert(command.begin(), build_path("quillory-device"));
    return run(command);
}

} // namespace test
