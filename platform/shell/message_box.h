#pragma once

#include <string_view>

namespace platform {

/// Writes the message to standard error. On the shell's thread it also shows it over everything
/// else, and handles messages until the user answers OK, the device is switched off or a modal loop
/// of the program's is to end (see set_modal_end_message). Any thread may call, with or without a
/// screen.
void MessageBox(std::u16string_view text, std::u16string_view caption);

} // namespace platform
