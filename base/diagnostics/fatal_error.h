#pragma once

#include <string_view>

namespace liba {

/// For a fault in the program or its skin: logs it, shows it, and ends the process at once, with a
/// status other than 0.
[[noreturn]] void fatal_error(std::u16string_view where, std::u16string_view message);

} // namespace liba
