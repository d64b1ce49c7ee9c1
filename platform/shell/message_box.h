#pragma once

#include <string_view>

namespace platform {

/// Writes the message to standard error. On the shell's thread it also shows it over everything
/// else, and handles messages until the user answers OK or the device is switched off. Any thread
/// may call, with or without a screen.
void MessageBox(std::u16string_view text, std::u16string_view caption);

} // namespace platform
