#pragma once

#include <string_view>

namespace platform {

/// Tells the user `text`. Any thread may call, with or without a screen.
void MessageBox(std::u16string_view text, std::u16string_view caption);

} // namespace platform
