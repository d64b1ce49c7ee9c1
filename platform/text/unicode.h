#pragma once

#include <string>
#include <string_view>

namespace platform {

/// Bytes that are not UTF-8, and halves of surrogate pairs, become U+FFFD.
[[nodiscard]] std::u16string from_utf8(std::string_view text);
[[nodiscard]] std::string to_utf8(std::u16string_view text);

/// As many whole characters from the front of `text` as fit into `size` bytes.
[[nodiscard]] std::string_view cut_utf8(std::string_view text, size_t size);

/// The ANSI code page is Windows-1252. A character that it lacks becomes '?'.
[[nodiscard]] std::u16string from_ansi(std::string_view text);
[[nodiscard]] std::string to_ansi(std::u16string_view text);

/// Latin-1 (ISO 8859-1), the desktop's plain STRING, is the first 256 code points. A character that
/// it lacks becomes '?'.
[[nodiscard]] std::u16string from_latin1(std::string_view text);
[[nodiscard]] std::string to_latin1(std::u16string_view text);

/// Removes the first character from `text`, which must not be empty, and returns it.
char32_t take_code_point(std::u16string_view& text);
/// The same, but returns the one or two units that spell it.
std::u16string_view take_character(std::u16string_view& text);

/// These follow Unicode, whatever the user's locale is.
[[nodiscard]] char16_t to_lower(char16_t character);
[[nodiscard]] bool is_space(char16_t character);
[[nodiscard]] bool equal_ignoring_case(std::u16string_view a, std::u16string_view b);

} // namespace platform
