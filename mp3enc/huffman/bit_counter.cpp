#include "mp3enc/huffman/bit_counter.h"

#include "mp3enc/huffman/table_choice.h"
#include "mp3enc/huffman/tables.h"

#include <algorithm>
#include <bit>

namespace mp3enc {
namespace {

/// By the number of scalefactor bands that the pairs reach into: about a third for each region.
constexpr std::array<BitCounter::RegionSplit, 23> subdivisions{{
    {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 1}, {1, 1}, {1, 1}, {1, 2}, {2, 2}, {2, 3}, {2, 3},
    {3, 4}, {3, 4}, {3, 4}, {4, 5}, {4, 5}, {4, 6}, {5, 6}, {5, 6}, {5, 7}, {6, 7}, {6, 7},
}};

/// Looking the split up saves a search for the best one, which would gain little. The counts could
/// be lowered until each region ends within the pairs, and the stream would be the same: in these
/// subdivisions a region that ends past the pairs has a count of 0 already (in the lowest two
/// bands), and `count_pairs` cuts it at the pairs.
BitCounter::RegionSplits init_huffman_regions(const BandBounds& bands)
{
    BitCounter::RegionSplits splits;
    for (int pairs = 0; pairs < std::ssize(splits); ++pairs)
        splits[pairs] = subdivisions[std::ranges::lower_bound(bands, 2 * pairs) - bands.begin()];
    return splits;
}

/// Takes fours of zeros and ones off the end of `values`, and leaves the rest as big values.
int count_quads(std::span<const std::int16_t> values, HuffmanLayout& layout)
{
    static constexpr auto costs = [] {
        std::array<std::array<int, 2>, row_length> result{};
        for (unsigned index = 0; index < row_length; ++index) {
            for (int table = 0; table < 2; ++table)
                result[index][table] = quad_tables[table][index].length + std::popcount(index);
        }
        return result;
    }();

    std::array<int, 2> bits{};
    auto end = static_cast<int>(values.size());
    for (; end >= 4; end -= 4) {
        const std::int16_t* quad = &values[end - 4];
        if ((quad[0] | quad[1] | quad[2] | quad[3]) > 1)
            break;
        bits[0] += costs[quad_index(quad)][0];
        bits[1] += costs[quad_index(quad)][1];
    }
    layout.count1_end = static_cast<int>(values.size());
    layout.big_values = end;
    layout.count1table_select = bits[1] < bits[0] ? 1 : 0;
    return std::min(bits[0], bits[1]);
}

} // namespace

BitCounter::BitCounter(int sample_rate)
    : bands_(scalefactor_bands(sample_rate))
    , splits_(init_huffman_regions(bands_))
{}

int BitCounter::count(std::span<const std::int16_t> values, HuffmanLayout& layout) const
{
    const int quad_bits = count_quads(values, layout);
    return quad_bits + count_pairs(values.first(layout.big_values), layout);
}

int BitCounter::count_pairs(std::span<const std::int16_t> values, HuffmanLayout& layout) const
{
    const auto lines = static_cast<int>(values.size());
    const auto [region0_count, region1_count] = splits_[lines / 2];
    layout.region0_count = region0_count;
    layout.region1_count = region1_count;
    layout.region_bounds = {0, std::min(bands_[region0_count + 1], lines),
                            std::min(bands_[region0_count + region1_count + 2], lines), lines};

    int bits = 0;
    for (int region = 0; region < std::ssize(layout.table_select); ++region) {
        const int start = layout.region_bounds[region];
        const int end = layout.region_bounds[region + 1];
        const TableChoice choice = choose_huffman_table(values.subspan(start, end - start));
        layout.table_select[region] = choice.table;
        bits += choice.bits;
    }
    return bits;
}

} // namespace mp3enc
