#include "platform/memory/memory.h"

#include "platform/files/file.h"

#include <array>
#include <limits>
#include <span>
#include <sstream>
#include <string>

namespace platform {
namespace {

/// The kernel's table of memory is about 1.5 KB, and says nothing of its size, as it is made as it
/// is read; ten times that leaves room for the lines that kernels to come may add.
constexpr std::size_t most_table_bytes = 16 << 10;

} // namespace

std::uint64_t available_physical_memory()
{
    // Not sysinfo(): its free memory leaves out the file cache, so it is low on any busy desktop.
    std::array<char, most_table_bytes> bytes{};
    const auto file = File::open_host("/proc/meminfo", OpenMode::Read);
    const std::size_t size = file ? file->read_at(0, std::as_writable_bytes(std::span(bytes))) : 0;
    std::istringstream table(std::string(bytes.data(), size));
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
