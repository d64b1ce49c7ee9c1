/*
 * Turns numbers, flags and text into UTF-16 strings and reads them back. The parsers take the text
 * by reference and move its start past what they have read, so small steps can follow one another
 * and `parse_double` can leave its exponent to `parse_int`. The `convert` overloads for numbers
 * run them on their own copy of the view.
 */
#include "base/text/convert.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace liba {
namespace {

struct BoolName {
    bool value;
    std::u16string_view text;
};

/// The first name of each value is the one that is written.
constexpr std::array<BoolName, 8> bool_names{{
    {true, u"true"},
    {false, u"false"},
    {true, u"True"},
    {false, u"False"},
    {true, u"TRUE"},
    {false, u"FALSE"},
    {true, u"1"},
    {false, u"0"},
}};

bool take(std::u16string_view& text, char16_t character)
{
    if (!text.starts_with(character))
        return false;
    text.remove_prefix(1);
    return true;
}

/// Takes white space and a sign. True when that was a minus.
bool take_sign(std::u16string_view& text)
{
    text = skip_spaces(text);
    // At most one sign is taken: after a plus, a minus stays in the text, so "+-5" then yields no
    // digits.
    return !take(text, u'+') && take(text, u'-');
}

std::u16string_view take_digits(std::u16string_view& text)
{
    const std::u16string_view digits(text.begin(), std::ranges::find_if_not(text, is_digit));
    text.remove_prefix(digits.size());
    return digits;
}

template <typename Number>
Number value_of(std::u16string_view digits)
{
    // Nothing limits the digits here: an unsigned integer wraps around, and a double grows to
    // infinity. No digits give 0, so callers check for that themselves.
    Number value = 0;
    for (const char16_t digit : digits)
        value = value * 10 + (digit - u'0');
    return value;
}

double scale_by_power_of_ten(double value, int power)
{
    // Zero times an infinite power would be no number at all.
    return value == 0.0 ? value : value * std::pow(10.0, power);
}

} // namespace

std::u16string chars_of(double value)
{
    constexpr int decimals = 6;
    // Room for the longest value: a sign, 309 digits, the point and 6 decimals make 317
    // characters, and the array holds 308 + 12 = 320.
    std::array<char, std::numeric_limits<double>::max_exponent10 + 2 * decimals> text{};
    const auto result =
        std::to_chars(text.begin(), text.end(), value, std::chars_format::fixed, decimals);
    return ansi_to_wide({text.begin(), result.ptr});
}

std::u16string chars_of(bool value)
{
    // The search stops at the first match, so the order of `bool_names` decides the spelling.
    return std::u16string(std::ranges::find(bool_names, value, &BoolName::value)->text);
}

std::u16string chars_of(const char* text)
{
    return ansi_to_wide(text);
}

std::u16string chars_of(const char16_t* text)
{
    return text;
}

std::u16string chars_of(std::u16string_view text)
{
    return std::u16string(text);
}

std::u16string chars_of(char16_t character)
{
    return {character};
}

bool parse_int(std::u16string_view& text, int& out)
{
    const bool is_negative = take_sign(text);
    if (text.empty())
        return false;
    const auto digits = take_digits(text);
    // Unsigned, because overflow then wraps instead of being undefined, and because the lowest int
    // has no positive counterpart: "-2147483648" gives 2147483648, whose negation modulo 2^32
    // converts to that int.
    const auto magnitude = value_of<std::uint32_t>(digits);
    out = static_cast<int>(is_negative ? 0 - magnitude : magnitude);
    return !digits.empty();
}

bool parse_double(std::u16string_view& text, double& out)
{
    const bool is_negative = take_sign(text);
    if (text.empty())
        return false;
    const auto whole = take_digits(text);
    const auto fraction = take(text, u'.') ? take_digits(text) : std::u16string_view();

    // One division rounds once, where adding tenths would turn 0.75 into 0.7500000000000001.
    const auto significant = fraction.substr(0, std::numeric_limits<double>::max_exponent10);
    // For "0.75" this is 0 + 75 / 10^2. The cut to 308 digits keeps both the digits and the power
    // finite.
    double magnitude = value_of<double>(whole) +
                       value_of<double>(significant) / std::pow(10.0, significant.size());

    // Either side of the point may be empty, as in "5." or ".5", but not both.
    const bool has_digits = !whole.empty() || !fraction.empty();
    if (take(text, u'e') || take(text, u'E')) {
        int exponent = 0;
        // An exponent mark needs digits behind it: "1e" fails and leaves `out` alone, while
        // "1.5e3" gives 1500.
        if (!parse_int(text, exponent))
            return false;
        magnitude = scale_by_power_of_ten(magnitude, exponent);
    }
    out = is_negative ? -magnitude : magnitude;
    return has_digits;
}

bool convert(std::u16string_view text, int& out)
{
    // What follows the number is ignored: "12px" gives 12.
    return parse_int(text, out);
}

bool convert(std::u16string_view text, double& out)
{
    return parse_double(text, out);
}

bool convert(std::u16string_view text, bool& out)
{
    // The whole text must equal a name, so "tRUE" or "2" fails and `out` keeps its value.
    const auto name = std::ranges::find(bool_names, text, &BoolName::text);
    if (name == bool_names.end())
        return false;
    out = name->value;
    return true;
}

bool convert(std::u16string_view text, std::u16string& out)
{
    out = text;
    return true;
}

} // namespace liba
