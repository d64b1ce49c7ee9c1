/*
 * Checks the Huffman side of the encoder in three steps: that the code books are complete, that
 * the cheapest table is picked for a few values, and how a whole spectrum is split into regions.
 */
#include "mp3enc/huffman/bit_counter.h"
#include "mp3enc/huffman/table_choice.h"
#include "mp3enc/huffman/tables.h"

#include <gmock/gmock.h>

#include <cmath>
#include <map>

namespace {

using namespace mp3enc;
using namespace testing;

TEST(Huffman, EveryCodeBookIsACompletePrefixCode)
{
    for (const PairTable& table : pair_tables) {
        if (!table.codes)
            continue;
        // As fractions of 1, the codes have to tile it without gaps or overlaps.
        std::multimap<double, double> tiles;
        for (const auto& row : *table.codes) {
            for (const Code& code : row) {
                // The code 01 covers a quarter of the range, starting at 0.25. Such fractions are
                // exact in a double, so the tiles can be compared for equality below.
                if (code.length > 0)
                    tiles.emplace(std::ldexp(code.bits, -code.length), std::exp2(-code.length));
            }
        }
        double end = 0;
        for (const auto& [start, width] : tiles) {
            ASSERT_EQ(start, end) << &table - pair_tables.data();
            end += width;
        }
        EXPECT_EQ(end, 1);
    }
}

TEST(Huffman, ChoosesTheCheapestTableThatHoldsTheValues)
{
    struct Case {
        std::vector<std::int16_t> values;
        int table, bits;
    };
    // Linbits extend the value 15: table 16 has one and reaches 16, table 24 has four and reaches
    // 30, and table 23 has thirteen and reaches 15 + 8191 = 8206.
    for (const Case& c : {
             Case{{0, 0}, 0, 0},
             Case{{1, 0}, 1, 3},
             Case{{2, 0}, 2, 6}, // A tie with table 3.
             Case{{2, 1, 1, 1}, 3, 11},
             Case{{15, 15}, 16, 12}, // Its linbits hold nothing, and it is still the shortest.
             Case{{16, 0, 0, 0}, 16, 12},
             Case{{17, 0, 0, 0}, 17, 13},
             Case{{30, 30}, 24, 14},
             Case{{31, 30}, 25, 16},
             Case{{8206, 0, 0, 0}, 23, 24},
         }) {
        const TableChoice choice = choose_huffman_table(c.values);
        EXPECT_EQ(choice.table, c.table) << PrintToString(c.values);
        EXPECT_EQ(choice.bits, c.bits) << PrintToString(c.values);
    }
}

TEST(Huffman, LaysOutPairsInRegionsThenOnesInFours)
{
    std::vector<std::int16_t> values(400, 1);
    std::fill_n(values.begin(), 99, 5);
    HuffmanLayout layout;
    EXPECT_GT(BitCounter(44100).count(values, layout), 0);

    // The 99 fives round up to 50 pairs, the last being 5 and 1, which leaves 300 ones for 75
    // fours.
    EXPECT_EQ(layout.big_values, 100);
    EXPECT_EQ(layout.count1_end, 400);
    EXPECT_EQ(layout.count1table_select, 1);
    EXPECT_THAT(layout.region_bounds, ElementsAre(0, 16, 44, 100));
}

} // namespace
