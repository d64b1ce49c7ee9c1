/*
 * Encodes tones, speech, silence and noise, and checks the encoder's settings and return values,
 * single fields of the stream, and the sound that comes back. For the last, streams go through
 * decode_with_both; the result is then held against frames_for for its length and, where quality
 * matters, signal_to_noise.
 */
#include "mp3_support/mp3_support.h"
#include "mp3enc/encoder.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <future>
#include <random>

namespace {

using namespace test::mp3;
using namespace testing;
using Bytes = std::vector<std::byte>;

constexpr std::array mpeg_rates{8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};

// Below 32000 Hz a stream is MPEG-2 or 2.5, whose Layer III bitrates run from 8 to 160 kbps; from
// there on it is MPEG-1, with 32 to 320.
int lowest_kbps(int rate)
{
    return rate < 32000 ? 8 : 32;
}
int highest_kbps(int rate)
{
    return rate < 32000 ? 160 : 320;
}

// The stream outlasts the sound by at least 1728 samples, rounded up to whole frames: 6 * 576
// samples at 22050 Hz give 5184 / 576 = 9 frames.
int frames_for(double samples, int rate)
{
    return std::ceil((samples + 1728) / (rate < 32000 ? 576 : 1152));
}

// Header and side information fields are stored with the most significant bit first, so the first
// byte has to end up on top.
std::uint32_t word_at(const Bytes& stream, size_t offset)
{
    std::uint32_t word = 0;
    for (size_t i = 0; i < 4; ++i)
        word = word << 8 | std::to_integer<std::uint32_t>(stream.at(offset + i));
    return word;
}

/// Both decoders have to take the stream without an error, and hear the same in it.
Decoded decode_with_both(const Bytes& stream)
{
    internal::CaptureStderr(); // libmpg123 tells of damaged main data only there.
    const Decoded mpg123 = decode_with_mpg123(stream);
    EXPECT_EQ(internal::GetCapturedStderr(), "");
    const Decoded mad = decode_with_mad(stream);
    EXPECT_EQ(mpg123.errors, 0);
    EXPECT_EQ(mad.errors, 0);
    EXPECT_EQ(mad.frames, mpg123.frames);
    // The decoders may differ by 16 steps in a sample, but not in the number of samples, which
    // ranges::equal compares too.
    const auto close = [](int a, int b) { return std::abs(a - b) <= 16; };
    EXPECT_TRUE(std::ranges::equal(mad.sound.samples, mpg123.sound.samples, close));
    return mpg123;
}

TEST(Encoder, DerivesTheFormatFromRateChannelsAndBitrate)
{
    // A header such as 0xFFFB50C4 reads as MPEG-1 Layer III without a CRC, bitrate index 5 for 64
    // kbps, 44100 Hz, mono. The last two cases end up with it as well: 0 kbps leaves the bitrate
    // to the encoder, and 44000 Hz is resampled.
    struct Case {
        int input_rate, channels, kbps;
        int output_rate;
        std::uint32_t header;
        int lowpass, lowpass_band;
    };
    for (const Case& c : {
             Case{22050, 1, 32, 22050, 0xFFF340C4, 7816, 22},
             Case{44100, 1, 64, 44100, 0xFFFB50C4, 13673, 20},
             Case{44100, 1, 96, 44100, 0xFFFB70C4, 18674, 27},
             Case{44100, 2, 128, 44100, 0xFFFB9064, 15402, 22},
             Case{22050, 1, 64, 22050, 0xFFF380C4, 11025, 31},
             Case{44100, 2, 24, 8000, 0xFFE33864, 4000, 31},
             Case{44100, 1, 0, 44100, 0xFFFB50C4, 13673, 20},
             Case{44000, 1, 64, 44100, 0xFFFB50C4, 13673, 20},
         }) {
        SCOPED_TRACE(Message() << c.input_rate << " Hz x " << c.channels << " at " << c.kbps);
        const auto encoder = mp3enc::create(c.input_rate, c.channels, c.kbps);
        ASSERT_TRUE(encoder);
        EXPECT_EQ(encoder->output_rate, c.output_rate);
        EXPECT_EQ(encoder->lowpass, c.lowpass);
        EXPECT_EQ(encoder->lowpass_band, c.lowpass_band);
        EXPECT_EQ(word_at(encode_mp3({c.input_rate, c.channels}, c.kbps), 0), c.header);
    }
}

// 320 kbps exceeds the 160 possible at 22050 Hz, and 100 kbps is in no bitrate table. 44000 Hz is
// accepted as an input rate elsewhere, but it is no MPEG output rate.
TEST(Encoder, RefusesWhatLayerThreeCannotDo)
{
    EXPECT_FALSE(mp3enc::create(22050, 1, 320));
    EXPECT_FALSE(mp3enc::create(44100, 1, 100));
    EXPECT_FALSE(mp3enc::create(44100, 3, 128));
    EXPECT_FALSE(mp3enc::create(0, 1, 32));
    EXPECT_FALSE(mp3enc::create(44100, 1, -64));
    EXPECT_FALSE(mp3enc::create(44100, 1, 64, 44000));
}

TEST(Encoder, SilenceComesOutOnceTheReservoirOverflowsAndCarriesOnlyAncillaryData)
{
    const auto encoder = mp3enc::create(22050, 1, 32);
    const std::vector<std::int16_t> silence(576);
    Bytes out(2500);
    EXPECT_EQ(mp3enc::encode(*encoder, {}, {}, out), 0);
    // Frames are held back while later ones may still put main data into them. The 32 bytes are
    // the first frame's 13 of header and side information, then 19 of ancillary data.
    for (const int expected : {0, 0, 0, 32})
        EXPECT_EQ(mp3enc::encode(*encoder, silence, {}, out), expected);

    const Bytes stream = encode_mp3({22050, 1, std::vector<std::int16_t>(6 * 576)}, 32);
    EXPECT_EQ(stream.size(), 940);
    EXPECT_EQ(decode_with_both(stream).frames, 9);
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(&stream[13]), 19),
              "QUILv1.2.0UUUUUUUUU");
    EXPECT_EQ(word_at(stream, 104), 0xFFF342C4);
    // The first frame has 104 - 13 = 91 bytes for main data, and silence leaves all of them to the
    // second.
    EXPECT_EQ(stream[108], std::byte{91}) << "main data begin";
    // Side information starts at byte 108 with 8 bits of main data begin and 1 private bit. The
    // mask covers the next 21, which are 12 of length and 9 of big values; the 8 bits of gain
    // follow.
    EXPECT_EQ(word_at(stream, 108) & 0x7FFFFC, 0) << "length and big values";
    EXPECT_EQ(word_at(stream, 109) >> 2 & 0xFF, 210) << "global gain";
}

TEST(Encoder, PadsAllButEveryFortyNinthFrameAt44100AndSharesScalefactors)
{
    const Bytes stream = encode_mp3(tones(44100, 1, 100 * 1152), 64);
    size_t offset = 0;
    for (int frame = 0; frame < 102; ++frame) {
        // A frame at 64 kbps takes 144 * 64000 / 44100 = 208 + 48/49 bytes, so one frame in 49
        // goes without the padding byte.
        const bool padded = frame % 49 != 0;
        ASSERT_EQ(word_at(stream, offset), padded ? 0xFFFB52C4 : 0xFFFB50C4) << frame;
        // These four bits come after 9 of main data begin and 5 private ones. When all are set,
        // the second granule reuses the first one's scalefactors.
        EXPECT_EQ(word_at(stream, offset + 4) >> 14 & 0xF, 0xF) << frame;
        offset += padded ? 209 : 208;
    }
    EXPECT_EQ(offset, stream.size());
}

TEST(Encoder, EveryRateCarriesItsChannelsAtTheLowestAndHighestBitrate)
{
    for (const int rate : mpeg_rates) {
        for (const int channels : {1, 2}) {
            SCOPED_TRACE(Message() << rate << " Hz x " << channels);
            const Sound sound = tones(rate, channels, 20000);
            // The output rate is given because the encoder may otherwise lower it when bits are
            // few, as it does for 44100 Hz stereo at 24 kbps.
            const Decoded lowest = decode_with_both(encode_mp3(sound, lowest_kbps(rate), rate));
            EXPECT_EQ(lowest.frames, frames_for(20000, rate));

            const Decoded highest = decode_with_both(encode_mp3(sound, highest_kbps(rate)));
            EXPECT_EQ(highest.frames, frames_for(20000, rate));
            EXPECT_EQ(highest.sound.sample_rate, rate);
            ASSERT_EQ(highest.sound.channels, channels);
            EXPECT_GT(signal_to_noise(sound, highest.sound), 24);
        }
    }
}

TEST(Encoder, ResampledSoundKeepsItsPitchAndAllOfItsLength)
{
    struct Case {
        int input_rate, channels, kbps, output_rate;
    };
    for (const Case& c :
         {Case{44100, 2, 24, 8000}, Case{44100, 2, 96, 32000}, Case{44000, 1, 64, 44100},
          Case{16000, 1, 8, 8000}, Case{2000, 1, 160, 8000}, Case{96000, 2, 320, 48000}}) {
        SCOPED_TRACE(Message() << c.input_rate << " Hz at " << c.kbps);
        const Decoded decoded = decode_with_both(
            encode_mp3(tones(c.input_rate, c.channels, c.input_rate, 200), c.kbps));
        ASSERT_EQ(decoded.sound.sample_rate, c.output_rate);
        EXPECT_EQ(decoded.frames, frames_for(c.output_rate, c.output_rate));
        // The reference is made afresh at the output rate, so a wrong pitch or a drifting length
        // would show up as noise.
        EXPECT_GT(
            signal_to_noise(tones(c.output_rate, c.channels, c.output_rate, 200), decoded.sound),
            18);
    }
}

TEST(Encoder, SpeechIsAsCleanWhenQuietAsWhenLoud)
{
    struct Case {
        int rate, kbps;
        double least;
    };
    for (const Case& c : {Case{22050, 32, 24.5}, Case{44100, 64, 26}, Case{44100, 96, 26}}) {
        for (const double level : {1.0, 0.03}) {
            Sound sound = speech(c.rate);
            // Scaling by 0.03 takes off about 30 dB. The reference is the scaled and rounded
            // sound, so that rounding does not count as noise, and both levels have to reach the
            // same figure.
            for (std::int16_t& sample : sound.samples)
                sample = std::lround(sample * level);
            const Decoded decoded = decode_with_both(encode_mp3(sound, c.kbps));
            EXPECT_GE(signal_to_noise(sound, decoded.sound), c.least) << c.kbps << " x " << level;
        }
    }
}

TEST(Encoder, ExtremeSignalsGiveValidStreams)
{
    std::mt19937 random(1);
    const std::map<std::string, std::function<int(int)>> signals{
        {"silence", [](int) { return 0; }},
        {"lowest", [](int) { return -32768; }},
        {"noise", [&](int) { return random() % 2 ? 32767 : -32768; }},
        {"faintest noise", [&](int) { return random() % 2; }},
        {"fastest square", [](int i) { return i % 2 ? 32767 : -32768; }},
        {"slow square", [](int i) { return i / 100 % 2 ? 32767 : -32768; }},
        {"bursts", [&](int i) { return i / 5000 % 2 ? static_cast<int>(random()) : 0; }},
    };
    for (const auto& [name, signal] : signals) {
        for (const int rate : {8000, 22050, 44100}) {
            for (const int channels : {1, 2}) {
                Sound sound{rate, channels};
                // The index counts interleaved samples, so with two channels "fastest square"
                // holds the left one at -32768 and the right one at 32767.
                for (int i = 0; i < 12000 * channels; ++i)
                    sound.samples.push_back(signal(i));
                for (const int kbps : {lowest_kbps(rate), highest_kbps(rate)}) {
                    SCOPED_TRACE(Message()
                                 << name << ", " << rate << " x " << channels << " at " << kbps);
                    EXPECT_EQ(decode_with_both(encode_mp3(sound, kbps, rate)).frames,
                              frames_for(12000, rate));
                }
            }
        }
    }
}

TEST(Encoder, NeitherTheSizeOfCallsNorTooLittleRoomNorARefusedCallChangesTheStream)
{
    const Sound sound = tones(44100, 2, 9000);
    std::array<std::vector<std::int16_t>, 2> channels;
    for (size_t i = 0; i < sound.samples.size(); ++i)
        channels[i % 2].push_back(sound.samples[i]);
    const std::span left(channels[0]);
    const std::span right(channels[1]);
    const auto encoder = mp3enc::create(44100, 2, 320);
    Bytes stream(20000);
    const auto cramped = std::span(stream).first(100);

    EXPECT_EQ(mp3enc::encode(*encoder, left.first(1), right.first(1), cramped), 0);
    // This fails for lack of room but has taken its samples, so the input goes on at 5001. The
    // cramped flush below loses nothing either and can be repeated.
    EXPECT_EQ(mp3enc::encode(*encoder, left.subspan(1, 5000), right.subspan(1, 5000), cramped), -1);
    // A refused call takes no samples: those from 5001 on are sent again afterwards, and the
    // stream still comes out the same.
    for (const auto& [left_length, right_length] : {std::pair{100, 99}, {99, 100}, {100, 0}}) {
        EXPECT_EQ(mp3enc::encode(*encoder, left.subspan(5001, left_length),
                                 right.subspan(5001, right_length), stream),
                  -1)
            << left_length << " and " << right_length;
    }
    int length = mp3enc::encode(*encoder, left.subspan(5001), right.subspan(5001), stream);
    EXPECT_EQ(mp3enc::flush(*encoder, cramped), -1);
    length += mp3enc::flush(*encoder, std::span(stream).subspan(length));

    stream.resize(length);
    EXPECT_EQ(stream, encode_mp3(sound, 320));
}

TEST(Encoder, TwoEncodersOnTwoThreadsKeepToThemselves)
{
    const Sound sound = speech(22050);
    auto first = std::async(std::launch::async, [&] { return encode_mp3(sound, 32); });
    auto second = std::async(std::launch::async, [&] { return encode_mp3(sound, 32); });
    EXPECT_EQ(first.get(), second.get());
}

} // namespace
