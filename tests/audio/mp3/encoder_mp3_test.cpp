#include "audio/mp3/encoder_mp3.h"
#include "mp3_support/mp3_support.h"
#include "support/nodes.h"

#include <gtest/gtest.h>

namespace {

using namespace audio;
using namespace test;

/// All that an encoder pushes for these slices, up to its end.
std::string encode(int bitrate, const std::vector<PCMData>& slices)
{
    Collector<MP3Data> sink;
    {
        EncoderMP3 encoder(bitrate);
        connect(encoder, &sink);
        for (const PCMData& slice : slices)
            encoder.on_data(slice);
    }
    return sink.bytes();
}

/// The stream for just the first `frames` of `sound`.
std::string expected_stream(mp3::Sound sound, int frames, int kbps)
{
    sound.samples.resize(frames * sound.channels);
    return bytes_of(liba::SharedBuffer(mp3::encode_mp3(sound, kbps)));
}

TEST(EncoderMP3, EncodesEachFrameThatIsFollowedByMoreHoweverTheSlicesAreCut)
{
    const mp3::Sound sound = mp3::tones(22050, 2, 10 * 576);
    for (const size_t size : {101, 2304, 10'000}) {
        std::vector<PCMData> slices;
        for (PCMData rest = pcm(sound.samples, {2, 16, 22050}); !rest.buffer.empty();) {
            slices.push_back(rest.first(std::min(size, rest.buffer.size())));
            rest = rest.after(slices.back().buffer.size());
        }
        EXPECT_EQ(encode(64'000, slices), expected_stream(sound, 9 * 576, 64)) << size;
    }
}

TEST(EncoderMP3, WidensEightBitSamples)
{
    mp3::Sound sound = mp3::tones(8000, 2, 2000, 440, 32767);
    std::string bytes;
    for (std::int16_t& sample : sound.samples) {
        bytes += static_cast<char>((sample >> 8) + 128);
        sample &= ~0xFF;
    }
    EXPECT_EQ(encode(32'000, {{buffer_of(bytes), {2, 8, 8000}}}),
              expected_stream(sound, 3 * 576, 32));
}

TEST(EncoderMP3, DropsWhatItCannotEncodeAndStartsANewStreamForANewFormat)
{
    const mp3::Sound low = mp3::tones(22050, 1, 3000);
    const mp3::Sound high = mp3::tones(44100, 1, 3000);
    EXPECT_EQ(encode(64'000, {pcm(low.samples, mono(22050)), pcm(low.samples, {1, 24, 22050}),
                              pcm(low.samples, {3, 16, 22050}), pcm(low.samples, mono(0)),
                              pcm(high.samples, mono(44100))}),
              expected_stream(low, 5 * 576, 64) + expected_stream(high, 2 * 1152, 64));

    // MPEG-2 has no such bit rate.
    EXPECT_EQ(encode(320'000, {pcm(low.samples, mono(22050)), pcm(high.samples, mono(44100))}),
              expected_stream(high, 2 * 1152, 320));
}

TEST(EncoderMP3, TheLongestFramesAllComeOutAtTheEnd)
{
    for (const auto& [rate, kbps] : {std::pair{32000, 320}, {8000, 160}}) {
        const mp3::Sound sound = mp3::tones(rate, 1, 4 * 1152 + 1);
        const std::string stream = encode(kbps * 1000, {pcm(sound.samples, mono(rate))});
        const mp3::Decoded decoded = mp3::decode_with_mpg123(std::as_bytes(std::span(stream)));
        EXPECT_EQ(decoded.frames, rate == 8000 ? 11 : 6);
        EXPECT_EQ(stream.size(), decoded.frames * 1440);
    }
}

} // namespace
