/*
 * Stores a command line behind its length in UTF-16 units and a '#': `\a.exe` becomes `6#\a.exe`.
 */
#include "platform/files/shortcut.h"

#include "platform/files/file.h"
#include "platform/text/unicode.h"

namespace platform {

bool SHCreateShortcut(std::u16string_view path, std::u16string_view command_line)
{
    return replace_file(path, std::to_string(command_line.size()) + '#' + to_utf8(command_line));
}

} // namespace platform
