#include "mp3_support/mp3_support.h"
#include "mp3enc/encoder.h"

#include <gmock/gmock.h>

#include <numeric>
#include <random>
#include <string>
#include <utility>

namespace {

using namespace test::mp3;
using namespace testing;
using Bytes = std::vector<std::byte>;

/// Reads `count` bits from `position` on, the most significant first, and moves past them.
int read_bits(std::span<const std::byte> bytes, size_t& position, int count)
{
    int value = 0;
    for (; count > 0; --count, ++position)
        value = value << 1 | (std::to_integer<int>(bytes[position / 8]) >> (7 - position % 8) & 1);
    return value;
}

struct FrameContents {
    std::vector<int> granule_bits; ///< Of main data, by granule and then channel.
    std::string ancillary;         ///< The bits after the main data, as '0' and '1'.
};

/// Takes a stream apart as a decoder would, given the format that it was encoded in.
std::vector<FrameContents> read_frames(std::span<const std::byte> stream,
                                       const mp3enc::Settings& format)
{
    const bool mpeg1 = format.version == mp3enc::Version::Mpeg1;
    const bool mono = format.channels == 1;
    const int frame_bytes = mp3enc::frame_bytes_times_rate(format) / format.output_rate;

    std::vector<FrameContents> frames;
    std::vector<size_t> starts; // Of each frame's main data, in bits of `main_data`.
    Bytes main_data;
    for (size_t offset = 0; offset < stream.size();) {
        size_t position = 8 * offset + 22;
        const bool padded = read_bits(stream, position, 1);
        position += 9;
        const int main_data_begin = read_bits(stream, position, mpeg1 ? 9 : 8);
        position += mpeg1 ? (mono ? 5 : 3) + 4 * format.channels : (mono ? 1 : 2);
        FrameContents& frame = frames.emplace_back();
        for (int i = 0; i < format.granules * format.channels; ++i) {
            frame.granule_bits.push_back(read_bits(stream, position, 12));
            position += mpeg1 ? 47 : 51;
        }
        if (std::cmp_greater(main_data_begin, main_data.size())) {
            ADD_FAILURE() << "main data begins before the stream, in frame " << frames.size();
            return {};
        }
        starts.push_back(8 * (main_data.size() - main_data_begin));
        const auto next = std::min(offset + frame_bytes + padded, stream.size());
        main_data.insert(main_data.end(), stream.begin() + offset + format.side_info_bytes,
                         stream.begin() + next);
        offset = next;
    }
    starts.push_back(8 * main_data.size());

    for (size_t i = 0; i < frames.size(); ++i) {
        const auto& bits = frames[i].granule_bits;
        size_t position = starts[i] + std::accumulate(bits.begin(), bits.end(), size_t{0});
        EXPECT_LE(position, starts[i + 1]) << "main data overruns, in frame " << i;
        while (position < starts[i + 1])
            frames[i].ancillary += read_bits(main_data, position, 1) ? '1' : '0';
    }
    return frames;
}

std::vector<FrameContents> encode(const Sound& sound, int kbps)
{
    const auto format = mp3enc::create(sound.sample_rate, sound.channels, kbps);
    return read_frames(encode_mp3(sound, kbps), *format);
}

/// Noise as loud as it gets, in both channels, and different in each, with pauses between.
Sound bursts(int sample_rate)
{
    std::mt19937 random(1);
    Sound sound{sample_rate, 2};
    for (int i = 0; i < 2 * sample_rate; ++i) {
        const bool loud = i / (sample_rate / 8) % 3 == 2;
        sound.samples.push_back(loud ? static_cast<std::int16_t>(random()) : 0);
        sound.samples.push_back(loud ? static_cast<std::int16_t>(random()) : 0);
    }
    return sound;
}

std::string bits_of(std::string_view text)
{
    std::string bits;
    for (const char letter : text) {
        for (int bit = 7; bit >= 0; --bit)
            bits += (letter >> bit & 1) ? '1' : '0';
    }
    return bits;
}

/// What our encoder puts in `length` bits that no main data takes: its name, as far as whole
/// letters fit, and its version too if 32 bits are left after the name; then bits that alternate,
/// the first being `next`, which is left as the one to come after them.
std::string ancillary_data(size_t length, char& next)
{
    std::string bits = bits_of(std::string_view("QUIL").substr(0, length / 8));
    if (length - bits.size() >= 32)
        bits += bits_of(std::string_view("v1.2.0").substr(0, length / 8 - 4));
    while (bits.size() < length) {
        bits += next;
        next = next == '0' ? '1' : '0';
    }
    return bits;
}

/// Whether `bits` are what the last frame ends with: its own ancillary data, and then what
/// completes the stream, which begins anew with the name.
bool ends_the_stream(const std::string& bits, char next)
{
    for (size_t own = 0; own <= bits.size(); ++own) {
        char after = next;
        std::string expected = ancillary_data(own, after);
        expected += ancillary_data(bits.size() - own, after);
        if (bits == expected)
            return true;
    }
    return false;
}

TEST(Bitstream, WhatNoMainDataFillsHasTheNameThenBitsThatAlternateFromFrameToFrame)
{
    struct Case {
        Sound sound;
        int kbps;
    };
    for (const Case& c : {
             Case{speech(22050), 32},
             Case{speech(44100), 64},
             Case{tones(44100, 2, 50000), 128},
             Case{tones(8000, 2, 20000), 8},
             Case{tones(44100, 2, 50000), 320},
         }) {
        SCOPED_TRACE(Message() << c.sound.sample_rate << " Hz x " << c.sound.channels << " at "
                               << c.kbps);
        const std::vector<FrameContents> frames = encode(c.sound, c.kbps);
        ASSERT_FALSE(frames.empty());
        char next = '0';
        for (const FrameContents& frame : std::span(frames).first(frames.size() - 1))
            ASSERT_EQ(frame.ancillary, ancillary_data(frame.ancillary.size(), next));
        EXPECT_TRUE(ends_the_stream(frames.back().ancillary, next)) << frames.back().ancillary;
    }
}

TEST(Bitstream, MidAndSideTogetherHaveNoMoreBitsThanOneChannelCould)
{
    for (const auto& [rate, kbps] :
         {std::pair{16000, 160}, {22050, 160}, {32000, 320}, {44100, 320}, {48000, 256}}) {
        SCOPED_TRACE(Message() << rate << " Hz at " << kbps);
        int most = 0;
        for (const FrameContents& frame : encode(bursts(rate), kbps)) {
            for (size_t granule = 0; granule < frame.granule_bits.size(); granule += 2)
                most =
                    std::max(most, frame.granule_bits[granule] + frame.granule_bits[granule + 1]);
        }
        EXPECT_LE(most, 4095);
        EXPECT_GT(most, 3900) << "The sound has to ask for more than a granule may have.";
    }
}

} // namespace
