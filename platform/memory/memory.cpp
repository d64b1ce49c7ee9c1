#include "platform/memory/memory.h"

#include <fstream>
#include <limits>
#include <string>

namespace platform {

std::uint64_t available_physical_memory()
{
    // Not sysinfo(): its free memory leaves out the file cache, so it is low on any busy desktop.
    std::ifstream table("/proc/meminfo");
    std::string name;
    std::string unit;
    std::uint64_t kibibytes = 0;
    while (table >> name >> kibibytes && std::getline(table, unit)) {
        if (name == "MemAvailable:")
            return kibibytes * 1024;
    }
    // Not knowing is no reason to end a recording.
    return std::numeric_limits<std::uint64_t>::max();
}

} // namespace platform
