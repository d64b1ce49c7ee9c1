#include "support/ogg_page.h"
#include "support/quillory.h"
#include "support/wav_bytes.h"

#include <fstream>

// Files made to hurt, played on the real program: each is searched, walked or refused at a cost
// that doesn't grow with what it holds, and what can be heard in it is heard.

namespace {

namespace fs = std::filesystem;
using namespace test;

/// Larger than any search or walk may go, and using no disk.
constexpr std::uintmax_t huge = std::uintmax_t{2} << 30;

/// What playing any one file may cost at most: a few searches, each of which gives up after a
/// megabyte, and memory with a sanitizer's shadow of it included.
constexpr std::int64_t most_read = 8 << 20;
constexpr std::int64_t most_memory = 100 << 20;

bool is_near(const std::vector<std::int16_t>& a, const std::vector<std::int16_t>& b, int distance)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](int x, int y) { return std::abs(x - y) <= distance; });
}

class HostileAudio : public testing::Test {
protected:
    /// Starts the program and plays the only recording. Gives how many bytes that made it read,
    /// and how much more memory it needed than at rest.
    struct Cost {
        std::int64_t read = 0;
        std::int64_t memory = 0;
    };

    Cost play_to_the_end()
    {
        app.start();
        const std::int64_t read = app.process().bytes_read();
        const std::int64_t memory = app.process().peak_memory();
        app.choose_for_selected("Play");
        app.await_list();
        return {app.process().bytes_read() - read, app.process().peak_memory() - memory};
    }

    /// Grows `file` with zeros to `size` bytes.
    static void pad(const fs::path& file, std::uintmax_t size) { fs::resize_file(file, size); }

    /// Speech, as oggenc codes it.
    fs::path ogg_speech(const fs::path& file)
    {
        const std::string speech = source_path("tests/data/speech-22050.wav");
        EXPECT_EQ(run({"oggenc", "--quiet", speech, "-o", file}).status, 0);
        return file;
    }

    /// As another decoder hears it.
    Sound ogg_decoded(const fs::path& file)
    {
        const fs::path decoded = app.device().outside("decoded.wav");
        EXPECT_EQ(run({"oggdec", "--quiet", file, "-o", decoded}).status, 0);
        return read_sound(decoded);
    }

    Quillory app;
};

TEST_F(HostileAudio, ZerosNamedMP3AreSearchedOnlyAMegabyteDeep)
{
    const fs::path file = app.recording("a.mp3");
    write_file(file, "");
    pad(file, huge);
    EXPECT_LT(play_to_the_end().read, most_read);
    EXPECT_TRUE(app.played().empty());
}

TEST_F(HostileAudio, AnMP3StreamEndsWhereZerosBehindItBegin)
{
    const auto stream = mp3::encode_mp3(mp3::speech(22050), 32, 22050);
    const fs::path file = app.recording("a.mp3");
    write_file(file, std::string_view(reinterpret_cast<const char*>(stream.data()), stream.size()));
    pad(file, huge);

    EXPECT_LT(play_to_the_end().read, most_read);
    ASSERT_EQ(app.played().size(), 1U);
    EXPECT_TRUE(is_near(read_sound(app.played()[0]).samples,
                        mp3::decode_with_mpg123(stream).sound.samples, 2));
}

TEST_F(HostileAudio, AnOggStreamIsPlayedWithoutALookAtTheZerosBehindIt)
{
    const fs::path file = ogg_speech(app.recording("a.ogg"));
    const Sound expected = ogg_decoded(file);
    pad(file, huge);

    EXPECT_LT(play_to_the_end().read, most_read);
    ASSERT_EQ(app.played().size(), 1U);
    EXPECT_TRUE(is_near(read_sound(app.played()[0]).samples, expected.samples, 3));
}

TEST_F(HostileAudio, ASeekInAnOggStreamReadsABoundedPartOfIt)
{
    // 64 MiB of pages of the largest size in the middle of speech, each of one long packet, so
    // that none says a position of sound: a seek walks over them from each place it halves at.
    const fs::path file = ogg_speech(app.recording("a.ogg"));
    const std::string stream = read_file(file);
    const size_t middle = stream.find("OggS", stream.size() / 2);
    std::string page = stream.substr(middle, 27);
    page[5] = '\x01';
    page.replace(6, 8, 8, '\xFF');
    page[26] = '\xFF';
    page += std::string(255, '\xFF') + std::string(255 * 255, '\x5A');
    seal_ogg_page(std::as_writable_bytes(std::span(page)));
    {
        std::ofstream out(file, std::ios::binary);
        out << stream.substr(0, middle);
        for (size_t size = 0; size < (64U << 20); size += page.size())
            out << page;
        out << stream.substr(middle);
    }

    app.start();
    app.choose_for_selected("Play");
    app.await("the speaker", [&] { return !app.played().empty(); });
    app.await_growth(app.played()[0]);
    app.press("up");
    const std::int64_t read = app.process().bytes_read();
    app.press("right");
    // Where that seek would read too far, two seeks of at most 16 MiB each and an opening.
    EXPECT_LT(app.process().bytes_read() - read, 40 << 20);
    app.await_growth(app.played()[0]);
}

TEST_F(HostileAudio, AChainOfTenThousandTinyLinksIsHeldInLittleMemory)
{
    const fs::path source = app.device().outside("tiny.wav");
    const fs::path link = app.device().outside("tiny.ogg");
    write_file(source, wav_file(noise(8000, 0.01)));
    ASSERT_EQ(run({"oggenc", "--quiet", source, "-o", link}).status, 0);
    std::string chain;
    for (std::uint32_t serial = 1; serial <= 10'000; ++serial)
        chain += with_ogg_serial(read_file(link), serial);
    write_file(app.recording("a.ogg"), chain);

    EXPECT_LT(play_to_the_end().memory, most_memory);
}

TEST_F(HostileAudio, FramesTooWideForAnySpeakerAreNeverRead)
{
    constexpr int channels = 0xFFFF;
    const std::string header = wav_file(Sound{.sample_rate = 8000});
    std::string wide = header;
    wide.replace(22, 2, little_endian(channels, 2));
    wide.replace(28, 4, little_endian(8000 * channels, 4));
    wide.replace(32, 2, little_endian(channels, 2));
    wide.replace(34, 2, little_endian(8, 2));
    const std::uint32_t data_size = (huge / 2) / channels * channels;
    wide.replace(4, 4, little_endian(36 + data_size, 4));
    wide.replace(40, 4, little_endian(data_size, 4));
    const fs::path file = app.recording("a.wav");
    write_file(file, wide);
    pad(file, wide.size() + data_size);

    const Cost cost = play_to_the_end();
    EXPECT_LT(cost.read, most_read);
    EXPECT_LT(cost.memory, most_memory);
    EXPECT_TRUE(app.played().empty());
}

} // namespace
