#include "app/program.h"
#include "platform/text/unicode.h"
#include "platform/windows/window_system.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    std::string command_line;
    for (int i = 1; i < argc; ++i)
        command_line.append(i > 1 ? " " : "").append(argv[i]);

    const int status = WinMain(platform::from_utf8(command_line));
    return status != EXIT_SUCCESS ? status : platform::WindowSystem::exit_status();
}
