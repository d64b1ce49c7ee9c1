#include "mp3enc/huffman/table_choice.h"

#include "mp3enc/huffman/tables.h"

#include <algorithm>

// This is the inner loop of the gain search. To try several tables in one pass over the values, the
// costs of a pair in each of them are packed side by side into one word, and the words are added.

namespace mp3enc {
namespace {

constexpr int lane_bits = 16;
constexpr int escape_lane = 3; ///< Counts the values that need linbits.

using PackedCosts = std::array<std::uint64_t, row_length * row_length>;

int lane(std::uint64_t packed, int index)
{
    return static_cast<std::uint16_t>(packed >> (index * lane_bits));
}

/// Tables for the same range of values, each made for another distribution within it.
struct Rivals {
    constexpr Rivals(std::initializer_list<int> numbers)
    {
        for (const int number : numbers)
            tables[count++] = number;
        for (int x = 0; x < row_length; ++x) {
            for (int y = 0; y < row_length; ++y)
                costs[x * row_length + y] = pack(x, y);
        }
    }

    [[nodiscard]] constexpr std::uint64_t pack(int x, int y) const
    {
        const int signs = (x != 0) + (y != 0);
        const std::uint64_t escapes = (x == escape_value) + (y == escape_value);
        std::uint64_t packed = escapes << (escape_lane * lane_bits);
        for (int i = 0; i < count; ++i) {
            const std::uint64_t bits = (*pair_tables[tables[i]].codes)[x][y].length + signs;
            packed |= bits << (i * lane_bits);
        }
        return packed;
    }

    std::array<int, 3> tables{};
    int count = 0;
    PackedCosts costs{};
};

constexpr Rivals up_to_1{1};
constexpr Rivals up_to_2{2, 3};
constexpr Rivals up_to_3{5, 6};
constexpr Rivals up_to_5{7, 8, 9};
constexpr Rivals up_to_7{10, 11, 12};
constexpr Rivals up_to_15{13, 16, 15};
constexpr Rivals escaping{16, 24};

const Rivals& rivals_for(int largest)
{
    static constexpr std::array small{&up_to_1, &up_to_2, &up_to_3, &up_to_5,
                                      &up_to_5, &up_to_7, &up_to_7};
    if (largest <= std::ssize(small))
        return *small[largest - 1];
    return largest <= escape_value ? up_to_15 : escaping;
}

int max_quantized(std::span<const std::int16_t> values)
{
    std::int16_t largest = 0;
    for (const std::int16_t value : values)
        largest = std::max(largest, value);
    return largest;
}

std::uint64_t add_costs(std::span<const std::int16_t> values, const PackedCosts& costs)
{
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < values.size(); i += 2) {
        const int x = std::min<int>(values[i], escape_value);
        const int y = std::min<int>(values[i + 1], escape_value);
        sum += costs[x * row_length + y];
    }
    return sum;
}

/// Tables that share their codes follow each other, with ever more linbits.
int widen_for(int largest, int table)
{
    while (largest >= escape_value + (1 << pair_tables[table].linbits))
        ++table;
    return table;
}

} // namespace

TableChoice choose_huffman_table(std::span<const std::int16_t> values)
{
    const int largest = max_quantized(values);
    if (largest == 0)
        return {};

    const Rivals& rivals = rivals_for(largest);
    const std::uint64_t sums = add_costs(values, rivals.costs);
    TableChoice best;
    for (int i = 0; i < rivals.count; ++i) {
        const int table = widen_for(largest, rivals.tables[i]);
        const int bits = lane(sums, i) + lane(sums, escape_lane) * pair_tables[table].linbits;
        if (i == 0 || bits < best.bits)
            best = {.table = table, .bits = bits};
    }
    return best;
}

} // namespace mp3enc
