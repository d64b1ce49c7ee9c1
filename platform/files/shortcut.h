#pragma once

#include <string_view>

namespace platform {

/// Writes the file `path`, a shortcut that stands for `command_line`.
bool SHCreateShortcut(std::u16string_view path, std::u16string_view command_line);

} // namespace platform
