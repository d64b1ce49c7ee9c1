#include "audio/chains/play_chain.h"
#include "audio/wav/encoder_adpcm.h"
#include "audio/wav/file_writer_wav.h"
#include "platform/text/unicode.h"
#include "support/nodes.h"
#include "support/process.h"
#include "support/scratch_device.h"
#include "support/scratch_file.h"

#include <gtest/gtest.h>

#include <complex>
#include <numbers>

using namespace audio;
using namespace test;

namespace {

// No extension: a format is known by its content.
constexpr std::u16string_view path = u"\\My Documents\\take";

struct Codec {
    std::u16string_view name;
    int sample_rate;
    int bitrate;
    int slack; ///< How many frames the end of a take may lose, or gain as padding.
};

constexpr Codec writable[] = {
    {u"PCM", 22050, 352'800, 0},   {u"ADPCM", 22050, 89'240, 1012}, {u"GSM", 8000, 13'000, 320},
    {u"mp3", 22050, 32'000, 2304}, {u"mp3", 44100, 64'000, 4608},
};

/// The share of the power, in a stretch of `samples`, that lies at one frequency.
double purity(const Samples& samples, size_t begin, int sample_rate, double hertz)
{
    std::complex<double> sum;
    double power = 0;
    const int count = sample_rate / 10;
    for (int i = 0; i < count; ++i) {
        const double sample = samples.at(begin + i);
        sum += sample * std::polar(1.0, 2 * std::numbers::pi * hertz * i / sample_rate);
        power += sample * sample;
    }
    return 2 * std::norm(sum) / count / power;
}

class ChainsTest : public testing::Test {
protected:
    /// One second of a tone.
    static void record(const Codec& codec, double hertz, bool append)
    {
        const auto chain = make_record_chain(path, codec.name, codec.bitrate, append);
        ASSERT_TRUE(chain);
        const int rate = codec.sample_rate;
        chain->get_input()->on_data(pcm(sine(rate, rate, hertz, 8000), mono(rate)));
        EXPECT_TRUE(chain->get_file_writer()->is_ok());
        EXPECT_NEAR(chain->get_encoder()->get_bitrate(), codec.bitrate, 8);
        EXPECT_EQ(chain->get_codec_name(), codec.name);
    }

    static Samples play(std::u16string_view file = path)
    {
        const auto chain = make_play_chain(file);
        return chain ? samples_of(pull_all(*chain->get_output())) : Samples{};
    }

    ScratchDevice device;
    std::filesystem::path host_file = device.path("My Documents/take");
};

TEST_F(ChainsTest, EveryWritableFormatIsRecordedAppendedToAndPlayedWhole)
{
    for (const Codec& codec : writable) {
        SCOPED_TRACE(codec.bitrate);
        const int rate = codec.sample_rate;
        record(codec, 400, false);
        record(codec, 700, true);

        const auto chain = make_play_chain(path);
        ASSERT_TRUE(chain);
        EXPECT_EQ(chain->get_codec_name(), codec.name);
        EXPECT_EQ(chain->get_title(), u"take");
        EXPECT_NEAR(chain->get_file_reader()->get_length_seconds(), 2.0, 0.2);

        const Samples heard = play();
        EXPECT_NEAR(heard.size(), 2 * rate, 2 * codec.slack);
        EXPECT_GT(purity(heard, rate * 3 / 4, rate, 400), 0.9);
        EXPECT_GT(purity(heard, rate * 7 / 4, rate, 700), 0.9);
    }
}

TEST_F(ChainsTest, AnAppendKeepsTheFilesOwnADPCMBlockSize)
{
    {
        FileWriterWAVADPCM writer(path, false);
        EncoderADPCM encoder;
        encoder.set_block_align(128);
        connect(encoder, &writer);
        encoder.on_data(pcm(Samples(244), mono(22050)));
    }
    record({u"ADPCM", 22050, 92'536, 0}, 700, true);
    EXPECT_EQ(play().size(), 244 + 22050 / 244 * 244);
}

TEST_F(ChainsTest, OnlyExactNamesOfWritableFormatsMakeARecordChain)
{
    for (const auto* name : {u"MP3", u"pcm", u"Vorbis", u"MPC", u""})
        EXPECT_FALSE(make_record_chain(path, name, 32'000, false));
    EXPECT_FALSE(std::filesystem::exists(host_file));
}

TEST_F(ChainsTest, AnAppendToAFormatThatIsOnlyPlayedSaysWhyNot)
{
    for (const std::u16string_view codec : {u"Vorbis", u"MPC"}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(make_record_chain(path, codec, 0, true));
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "quillory: not appending to \"\\My Documents\\take\": its " +
                      platform::to_utf8(codec) + " audio is played but never recorded\n");
    }
}

TEST_F(ChainsTest, AReaderIsCopiedWithoutRecodingByAChainOfItsOwnFormatOnly)
{
    constexpr std::u16string_view copy = u"\\My Documents\\copy";
    for (const Codec& from : writable) {
        record(from, 400, false);
        for (const Codec& to : writable) {
            const auto source = make_play_chain(path);
            auto target = make_record_chain(copy, to.name, to.bitrate, false);
            ASSERT_EQ(source->accept(*target), from.name == to.name);
            source->get_file_reader()->transfer(source->get_file_reader()->get_length());
            if (from.name != to.name) {
                EXPECT_EQ(target->get_file_writer()->get_data_size(), 0);
                continue;
            }
            target.reset();
            EXPECT_TRUE(play(copy) == play()) << from.bitrate;
        }
    }
}

TEST_F(ChainsTest, FilesOfOtherEncodersFindTheirReaders)
{
    const std::string wav = device.outside("tone.wav");
    const std::string coded = device.outside("tone.mpc");
    write_file(wav, wav_file(bytes_of(sine(44100, 44100, 400, 8000)), mono(44100)));
    const std::pair<std::u16string_view, std::vector<std::string>> encoders[] = {
        {u"Vorbis", {"oggenc", "--quiet", wav, "-o", coded}},
        {u"MPC", {"mpcenc", "--silent", "--overwrite", wav, coded}},
    };
    for (const auto& [codec, command] : encoders) {
        const Outcome outcome = run(command);
        ASSERT_EQ(outcome.status, 0) << outcome.output;
        write_file(host_file, read_file(coded));
        const auto chain = make_play_chain(path);
        ASSERT_TRUE(chain);
        EXPECT_EQ(chain->get_codec_name(), codec);
        EXPECT_GT(purity(play(), 22050, 44100, 400), 0.9);
    }
}

TEST_F(ChainsTest, OnlyAFileThatBeginsAsOggIsSearchedForOggPages)
{
    // Of zeros behind the stream, a search for a page would read all it may.
    record(writable[3], 400, false);
    write_file(host_file, read_file(host_file) + std::string(2 << 20, '\0'));
    const SystemReads opening;
    const auto chain = make_play_chain(path);
    ASSERT_TRUE(chain);
    EXPECT_EQ(chain->get_codec_name(), u"mp3");
    EXPECT_LT(opening.count(), 16);
}

TEST_F(ChainsTest, AnMP3FileGoesByTheTitleInItsTag)
{
    record(writable[3], 400, false);
    const std::string frames = read_file(host_file);
    const auto title_with_tag = [&](std::string tag) {
        tag.resize(128);
        write_file(host_file, frames + tag);
        return make_play_chain(path)->get_title();
    };
    EXPECT_EQ(title_with_tag("TAGShopping list"), u"Shopping list");
    EXPECT_EQ(title_with_tag("TAG    "), u"take");
}

TEST_F(ChainsTest, KnowsFromTheHeaderAloneWhetherTheFileCanBePlayed)
{
    const std::pair<PCMFormat, bool> formats[] = {
        {mono(8000), true},     {{8, 32, 384'000}, true},    {{0xFFFF, 8, 8000}, false},
        {{2, 12, 8000}, false}, {{1, 16, 1'000'000}, false},
    };
    for (const auto& [format, playable] : formats) {
        const auto frame_size = static_cast<size_t>(format.bytes_per_frame());
        write_file(host_file, wav_file(std::string(10 * frame_size, '\0'), format));
        const auto chain = make_play_chain(path);
        ASSERT_TRUE(chain);
        EXPECT_EQ(can_play(*chain), playable) << format.channels;
    }

    // An empty file is taken for MP3, with nothing in it to play.
    write_file(host_file, "");
    const auto chain = make_play_chain(path);
    ASSERT_TRUE(chain);
    EXPECT_FALSE(can_play(*chain));
}

TEST_F(ChainsTest, WhatIsNotAudioIsRefused)
{
    EXPECT_FALSE(make_play_chain(path));
    for (const std::string start : {"Dear diary,", "RIFF1234WAVEfmt ", "OggS", "MPCK", "MP+\x07"}) {
        write_file(host_file, start + std::string(5000, 'x'));
        EXPECT_EQ(play().size(), 0) << start;
    }
    write_file(host_file, "Dear diary,");
    EXPECT_FALSE(make_play_chain(path));
}

} // namespace
