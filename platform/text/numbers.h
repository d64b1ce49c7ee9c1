#pragma once

#include <charconv>
#include <concepts>
#include <limits>
#include <optional>
#include <string_view>

namespace platform {

/// Nothing unless all of `text` is one decimal number from `lowest` to `highest`.
template <std::integral Number>
[[nodiscard]] std::optional<Number>
parse_number(std::string_view text, Number lowest = 0,
             Number highest = std::numeric_limits<Number>::max())
{
    Number number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc{} || stop != end || number < lowest || number > highest)
        return std::nullopt;
    return number;
}

} // namespace platform
