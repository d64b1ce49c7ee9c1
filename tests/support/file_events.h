#pragma once

#include "platform/device/descriptor.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace test {

/// Counts what the system sees done to the files of one folder, by whichever process does it: a
/// test can so tell how often a program opens a file, or that it has read one to its end.
class FileEvents {
public:
    /// `mask` as inotify takes it, such as IN_OPEN or IN_CLOSE_NOWRITE.
    FileEvents(const std::filesystem::path& folder, std::uint32_t mask);

    /// Of the file `name` of the folder, since the last call, which may so pass over those before.
    std::size_t take(std::string_view name);

private:
    platform::Descriptor watch_;
};

} // namespace test
