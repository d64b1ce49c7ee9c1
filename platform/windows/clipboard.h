#pragma once

#include <optional>
#include <string>
#include <string_view>

// The desktop's clipboard, or one in memory when the device has no display. These calls need a
// WindowSystem and belong to its thread.

namespace platform {

void set_clipboard_text(std::u16string_view text);

/// Nothing when the clipboard holds no text, or its owner does not answer.
[[nodiscard]] std::optional<std::u16string> clipboard_text();

} // namespace platform
