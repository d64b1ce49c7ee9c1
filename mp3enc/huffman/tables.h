#pragma once

#include "mp3enc/huffman/code_books.h"

namespace mp3enc {

/// The largest magnitude that has a code. In a table with linbits it stands for "this or more", and
/// how much more follows the code as a plain number of that many bits.
constexpr int escape_value = 15;

constexpr int max_huffman_value = escape_value + (1 << 13) - 1;

struct PairTable {
    const PairCodes* codes = nullptr;
    int linbits = 0;
};

/// By the number that the side information gives. Table 0 stands for a region of zeros, which takes
/// no bits; there are no tables 4 and 14.
// clang-format off
inline constexpr std::array<PairTable, 32> pair_tables{{
    {},             {&codes_1},     {&codes_2},      {&codes_3},
    {},             {&codes_5},     {&codes_6},      {&codes_7},
    {&codes_8},     {&codes_9},     {&codes_10},     {&codes_11},
    {&codes_12},    {&codes_13},    {},              {&codes_15},
    {&codes_16, 1}, {&codes_16, 2}, {&codes_16, 3},  {&codes_16, 4},
    {&codes_16, 6}, {&codes_16, 8}, {&codes_16, 10}, {&codes_16, 13},
    {&codes_24, 4}, {&codes_24, 5}, {&codes_24, 6},  {&codes_24, 7},
    {&codes_24, 8}, {&codes_24, 9}, {&codes_24, 11}, {&codes_24, 13},
}};
// clang-format on

/// By `count1table_select`.
inline constexpr std::array<QuadCodes, 2> quad_tables{codes_a, codes_b};

/// Which code four magnitudes of 0 or 1 have.
[[nodiscard]] constexpr int quad_index(const std::int16_t* values)
{
    return 8 * values[0] + 4 * values[1] + 2 * values[2] + values[3];
}

} // namespace mp3enc
