#pragma once

#include "base/text/strings.h"

#include <concepts>

// The one way in which numbers and truth values become text and back. No locale has a say in it.

namespace liba {

/// Decimal.
template <std::integral Integer>
[[nodiscard]] std::u16string chars_of(Integer value)
{
    return ansi_to_wide(std::to_string(value));
}

/// With six decimals.
[[nodiscard]] std::u16string chars_of(double value);

/// "true" or "false".
[[nodiscard]] std::u16string chars_of(bool value);

/// A narrow text is in the ANSI code page.
[[nodiscard]] std::u16string chars_of(const char* text);
[[nodiscard]] std::u16string chars_of(const char16_t* text);
[[nodiscard]] std::u16string chars_of(std::u16string_view text);
[[nodiscard]] std::u16string chars_of(char16_t character);

template <typename T>
concept Printable = requires(const T& value)
{
    chars_of(value);
};

/// Appends the text of a value, with nothing in between.
std::u16string& operator<<(std::u16string& text, const Printable auto& value)
{
    return text += chars_of(value);
}

/// Reads white space, a sign and digits from the front of `text`, and removes them. The value wraps
/// at 32 bits. False when there is no digit; `out` is then 0, or unchanged if nothing followed the
/// white space and the sign.
bool parse_int(std::u16string_view& text, int& out);

/// The same for a number with a fraction and an exponent, both optional. A broken exponent leaves
/// `out` unchanged.
bool parse_double(std::u16string_view& text, double& out);

/// These read as `parse_int` and `parse_double` do, so anything may follow the number.
bool convert(std::u16string_view text, int& out);
bool convert(std::u16string_view text, double& out);

/// The whole text must be true, True, TRUE or 1, or false, False, FALSE or 0.
bool convert(std::u16string_view text, bool& out);

bool convert(std::u16string_view text, std::u16string& out);

} // namespace liba
