/*
 * Checks the inflater in three ways: on streams that zlib writes from varied text, on the same
 * kind of stream cut off at every length, and on streams put together bit by bit. `deflated` and
 * `stream_of` make the input, and `inflated` returns what the reader got out of it, up to a limit.
 * A broken stream shows in how much output there is, not in an error.
 */
#include "ui/graphics/decoders/inflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

namespace {

using namespace std::string_literals;

std::string inflated(const std::string& stream, std::size_t limit = 1'000'000)
{
    const auto bytes = skinner::inflate_zlib_stream(std::as_bytes(std::span(stream)), limit);
    return {bytes.begin(), bytes.end()};
}

std::string deflated(std::string text, int level, int strategy)
{
    z_stream zlib{};
    deflateInit2(&zlib, level, Z_DEFLATED, MAX_WBITS, MAX_MEM_LEVEL, strategy);
    // The bound leaves room for the whole result, so a single call with `Z_FINISH` must complete
    // the stream.
    std::string stream(deflateBound(&zlib, text.size()), '\0');
    zlib.next_in = reinterpret_cast<Bytef*>(text.data());
    zlib.avail_in = text.size();
    zlib.next_out = reinterpret_cast<Bytef*>(stream.data());
    zlib.avail_out = stream.size();
    EXPECT_EQ(deflate(&zlib, Z_FINISH), Z_STREAM_END);
    stream.resize(zlib.total_out);
    deflateEnd(&zlib);
    return stream;
}

/// Common and rare bytes, and repeats of every length from near and far.
std::string varied_text(std::size_t size)
{
    std::mt19937 random(1);
    std::string text = "seed";
    while (text.size() < size) {
        for (int i = 0; i < 40; ++i)
            text += static_cast<char>(random() % (1 + random() % 256));
        // Reaches back at most 32768 bytes, deflate's window, and never before the start of the
        // text.
        const std::size_t distance = 1 + random() % std::min(text.size(), 2UL << random() % 15);
        for (auto length = random() % 280; length > 0; --length)
            text += text[text.size() - distance];
    }
    return text;
}

/// A zlib header, then the given bits in the order in which they are read.
std::string stream_of(std::string bits)
{
    std::erase(bits, ' ');
    std::string stream = "\x78\x01" + std::string(bits.size() / 8 + 8, '\0');
    for (std::size_t i = 0; i < bits.size(); ++i)
        stream[2 + i / 8] |= (bits[i] - '0') << i % 8;
    return stream;
}

TEST(Inflate, ReadsEveryKindOfBlockThatZlibWrites)
{
    const std::string text = varied_text(300'000);
    // Level 0 stores the text, in several blocks as one holds at most 65535 bytes. The others
    // bring dynamic and fixed codes, no copies at all, and copies from distance 1 only.
    const std::pair<int, int> settings[] = {{0, Z_DEFAULT_STRATEGY},
                                            {9, Z_DEFAULT_STRATEGY},
                                            {9, Z_FIXED},
                                            {6, Z_HUFFMAN_ONLY},
                                            {6, Z_RLE}};
    for (const auto& [level, strategy] : settings) {
        const std::string stream = deflated(text, level, strategy);
        EXPECT_TRUE(inflated(stream) == text) << level << ' ' << strategy;
        EXPECT_TRUE(inflated(stream, 1234) == text.substr(0, 1234)) << level << ' ' << strategy;
    }
}

TEST(Inflate, AStreamThatBreaksOffGivesOnlyTrueBytes)
{
    const std::string text = varied_text(1000);
    for (const int level : {0, 9}) {
        const std::string stream = deflated(text, level, Z_DEFAULT_STRATEGY);
        for (std::size_t size = 0; size < stream.size(); ++size)
            ASSERT_TRUE(text.starts_with(inflated(stream.substr(0, size)))) << size;
        // Without this, a reader that returned nothing would pass.
        EXPECT_FALSE(inflated(stream.substr(0, stream.size() / 2)).empty());
    }
}

TEST(Inflate, StopsWhereAStreamBreaksTheRules)
{
    // Last block, fixed codes, then the letter "a".
    const std::string fixed_a = "1 10 10010001 ";
    const std::string dynamic = "1 01 00000 00000 0000 "; // Lengths for 16, 17, 18 and 0 follow.
    const std::string body = stream_of(fixed_a).substr(2);
    const struct {
        const char* what;
        std::string stream;
        const char* output;
    } cases[] = {
        {"a sound copy", stream_of(fixed_a + "0000001 00000"), "aaaa"},
        {"an unassigned symbol", stream_of(fixed_a + "11000110 10010010"), "ab"},
        {"a copy from before the start", stream_of(fixed_a + "0000001 00001"), "a"},
        {"an unassigned distance", stream_of(fixed_a + "0000001 11110"), "a"},
        {"another method", "\x79\x01" + body, ""},
        {"too large a window", "\x88\x01" + body, ""},
        {"a preset dictionary", "\x78\x20" + body, ""},
        {"the reserved block type", stream_of("1 11 10010001"), ""},
        {"a wrong complement", "\x78\x01\x01\x01\0\0\0a"s, ""},
        {"a repeat of no length", stream_of(dynamic + "100 100 000 000 0 00"), ""},
        {"too many lengths", stream_of(dynamic + "000 100 100 000 1 1111111 1 1111111"), ""},
        {"too many codes", stream_of(dynamic + "100 100 100 100"), ""},
    };
    for (const auto& [what, stream, output] : cases)
        EXPECT_EQ(inflated(stream), output) << what;
}

} // namespace
