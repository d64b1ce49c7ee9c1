#pragma once

#include "platform/text/unicode.h"

#include <string>
#include <string_view>

namespace liba {

using platform::is_space;

[[nodiscard]] constexpr bool is_digit(char16_t character)
{
    return character >= u'0' && character <= u'9';
}

[[nodiscard]] inline std::u16string ansi_to_wide(std::string_view text)
{
    return platform::from_ansi(text);
}

[[nodiscard]] inline std::string wide_to_ansi(std::u16string_view text)
{
    return platform::to_ansi(text);
}

[[nodiscard]] std::u16string to_lower(std::u16string_view text);

/// `text` from its first character that is not white space.
[[nodiscard]] std::u16string_view skip_spaces(std::u16string_view text);

/// Removes from `text` everything before its first white space, and returns that.
std::u16string_view read_token(std::u16string_view& text);

} // namespace liba
