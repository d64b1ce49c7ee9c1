#pragma once

#include <string_view>
#include <vector>

namespace platform {

/// The pieces of `text` between the separators, empty ones too.
[[nodiscard]] std::vector<std::string_view> split(std::string_view text, char separator);

/// The lines of a UTF-8 text, without their LF or CR LF and without a byte-order mark.
[[nodiscard]] std::vector<std::string_view> split_lines(std::string_view text);

/// Without blanks and tabs at either end.
[[nodiscard]] std::string_view trim(std::string_view text);

} // namespace platform
