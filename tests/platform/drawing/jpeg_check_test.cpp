/*
 * Puts JPEG files together from single segments and asks `is_safe_jpeg` for its verdict on them.
 * The first test varies the Huffman tables and their place among the scans, the second the number
 * of scans. No file holds a real picture; the markers, lengths and table headers are what counts.
 */
#include "platform/drawing/jpeg_check.h"
#include "support/picture_bytes.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

/// Half of its codes are 15 bits long, the others 16.
std::string table(char name, int codes = 2)
{
    // A name byte, with the class in its upper half and the number in its lower, then 16 counts by
    // code length, then a byte for each code. 257 codes make counts of 128 and 129, which both fit
    // a byte, so it is their sum that is too large.
    return test::jpeg_segment('\xC4', name + std::string(14, '\0') + char(codes / 2) +
                                          char(codes - codes / 2) + std::string(codes, '\0'));
}

/// Of one component, with the first table of each class. Its data has bytes that begin no segment.
std::string scan(char first_coefficient = 0, char precision = 0)
{
    // A stuffed 0xFF, a restart marker and a fill byte: the search for the next segment has to
    // pass over all three. A `precision` of 0x10 makes the scan a refinement, which for
    // coefficient 0 reads plain bits.
    return test::jpeg_segment('\xDA', "\1\1\0"s + first_coefficient + '\x3F' + precision) +
           "\xFF\0ab\xFF\xD0\xFF"s;
}

TEST(JpegCheck, WantsTablesThatFitAndStandBeforeTheirScans)
{
    const std::string dc = table(0x00);
    const std::string ac = table(0x10);
    const std::string progressive = test::jpeg_segment('\xC2', "");
    const std::tuple<const char*, std::string, bool> cases[] = {
        {"plain", dc + ac + scan(), true},
        {"table comes late", dc + scan() + ac, false},
        {"another table", table(0x01) + ac + scan(), false},
        {"table is a thumbnail's", test::jpeg_segment('\xE1', dc) + ac + scan(), false},
        {"most codes", table(0x00, 256), true},
        {"too many codes, behind a scan", dc + ac + scan() + table(0x00, 257), false},
        {"table breaks off", dc.substr(0, dc.size() - 1), false},
        {"rubbish behind the end", "\xFF\xD9" + table(0x00, 257), true},
        {"progressive", progressive + dc + scan() + ac + scan(1), true},
        {"refinement needs no table", progressive + scan(0, 0x10), true},
        {"progressive without AC table", progressive + dc + scan() + scan(1), false},
    };
    for (const auto& [name, segments, is_sound] : cases) {
        const std::string file = "\xFF\xD8" + segments;
        const std::vector<std::uint8_t> bytes(file.begin(), file.end());
        EXPECT_EQ(platform::is_safe_jpeg(bytes), is_sound) << name;
    }
}

// Each scan takes the decoder over every block again, though it holds nothing.
TEST(JpegCheck, TakesAsManyScansAsEncodersWriteAndFewerThanManyEmptyOnes)
{
    const std::string head =
        "\xFF\xD8"s + test::jpeg_segment('\xC2', "") + table(0x00) + table(0x10);
    for (const int scans :
         {1, 10, platform::most_jpeg_scans, platform::most_jpeg_scans + 1, 10'000}) {
        std::string file = head + scan();
        // Starts at 1, since `head + scan()` holds the first scan already.
        for (int i = 1; i < scans; ++i)
            file += scan(1);
        const std::vector<std::uint8_t> bytes(file.begin(), file.end());
        EXPECT_EQ(platform::is_safe_jpeg(bytes), scans <= platform::most_jpeg_scans) << scans;
    }
}

} // namespace
