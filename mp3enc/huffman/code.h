#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace mp3enc {

/// A string of bits, the last of them in the lowest bit of `bits`.
struct Code {
    std::uint32_t bits = 0;
    int length = 0;

    constexpr void append(std::uint32_t more, int count)
    {
        bits = (bits << count) | more;
        length += count;
    }
};

constexpr int row_length = 16;
using QuadCodes = std::array<Code, row_length>;
using PairCodes = std::array<std::array<Code, row_length>, row_length>;

/// Reads codes that are written in binary, with blanks between them.
[[nodiscard]] constexpr QuadCodes parse_row(std::string_view text)
{
    QuadCodes row{};
    int index = 0;
    for (const char letter : text) {
        if (letter == '0' || letter == '1')
            row[index].append(letter - '0', 1);
        else if (row[index].length > 0)
            ++index;
    }
    return row;
}

/// Reads rows that each end with a semicolon.
[[nodiscard]] constexpr PairCodes parse_pairs(std::string_view text)
{
    PairCodes rows{};
    for (auto& row : rows) {
        const std::size_t end = text.find(';');
        if (end == std::string_view::npos)
            break;
        row = parse_row(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return rows;
}

} // namespace mp3enc
