#include "audio/chains/play_chain.h"
#include "audio/chains/record_chain.h"
#include "audio/mp3/file_writer_mp3.h"
#include "mp3_support/mp3_support.h"
#include "support/nodes.h"
#include "support/scratch_file.h"

namespace {

using namespace audio;
using namespace test;
using namespace std::literals;

const std::string tag = "TAGInterview" + std::string(116, '\0');

std::string stream_of(const mp3::Sound& sound, int kbps)
{
    return bytes_of(liba::SharedBuffer(mp3::encode_mp3(sound, kbps, sound.sample_rate)));
}

MP3Data slice_of(std::string_view bytes)
{
    return {buffer_of(bytes), static_cast<int>(bytes.size())};
}

class FileWriterMP3Test : public ScratchFile {
protected:
    /// Through the record chain. Returns whether the writer was still ok after the last slice.
    static bool record(const mp3::Sound& sound, int kbps, bool append)
    {
        const auto chain = make_record_chain(path, codec_name::mp3, kbps * 1000, append);
        chain->get_input()->on_data(pcm(sound.samples, {sound.channels, 16, sound.sample_rate}));
        return chain->get_file_writer()->is_ok();
    }

    static Samples play() { return samples_of(pull_all(*make_play_chain(path)->get_output())); }
};

TEST_F(FileWriterMP3Test, WritesOnlyWhenItsBufferWouldOverflowAndAtTheEnd)
{
    const std::string first(5'000, 'a');
    const std::string large(130'000, 'b');
    const std::string brimful(120'000, 'c');
    put("old");
    {
        FileWriterMP3 writer(path, false);
        writer.on_data(slice_of(first));
        EXPECT_EQ(content(), "");
        writer.on_data(slice_of(large));
        writer.on_data(slice_of(brimful));
        EXPECT_TRUE(content() == first + large);
        EXPECT_EQ(writer.get_data_size(), 255'000);
    }
    EXPECT_TRUE(content() == first + large + brimful);

    EXPECT_EQ(FileWriterMP3(path, true).get_data_size(), 255'000);
    EXPECT_FALSE(FileWriterMP3(u"\\No folder\\a.mp3", false).is_ok());
}

TEST_F(FileWriterMP3Test, AppendedSoundPlaysInTheFilesFormatAndTheTagStaysLast)
{
    // Left to itself, the encoder would lower the sample rate of all but the first.
    for (const auto& [rate, channels, kbps] :
         {std::array{22050, 1, 32}, {44100, 2, 96}, {48000, 1, 32}, {22050, 2, 24}}) {
        SCOPED_TRACE(testing::Message() << rate << " x " << channels << " at " << kbps);
        const std::string old = stream_of(mp3::tones(rate, channels, 5000), kbps);
        put(old + tag);
        const size_t old_length = play().size();

        // More than the writer's buffer at 96 kbit/s.
        mp3::Sound more = mp3::tones(rate, channels, 450 * 1152 + 1, 200);
        ASSERT_TRUE(record(more, kbps, true));

        more.samples.resize(more.samples.size() - channels);
        EXPECT_TRUE(content() == old + stream_of(more, kbps) + tag);
        const int delay = old_length / channels + mp3::mp3_delay;
        EXPECT_GT(mp3::signal_to_noise(more, {rate, channels, play()}, delay), 20);
    }
}

std::string little_endian32(std::uint32_t value)
{
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>(value >> shift);
    return bytes;
}

/// An APEv2 tag of one item, with its header or without; the item's value is `notes`.
std::string ape_tag(bool with_header, const std::string& notes = "Notes")
{
    const std::string item =
        little_endian32(notes.size()) + little_endian32(0) + "Title" + '\0' + notes;
    const auto part = [&](std::uint32_t flags) {
        return "APETAGEX" + little_endian32(2000) + little_endian32(item.size() + 32) +
               little_endian32(1) + little_endian32(flags | (with_header ? 1U << 31 : 0)) +
               std::string(8, '\0');
    };
    return (with_header ? part(1U << 29) : "") + item + part(0);
}

/// An ID3v2 tag that ends with a footer, as one that is appended to a file is.
std::string id3v2_tag_with_footer()
{
    const std::string size = "\0\0\x01\x00"s; // 128 bytes
    return "ID3\x04\0\x10"s + size + std::string(128, 'p') + "3DI\x04\0\x10"s + size;
}

TEST_F(FileWriterMP3Test, AnAppendKeepsEveryKindOfTagAtTheEnd)
{
    const std::string old = stream_of(mp3::tones(22050, 1, 5000), 32);
    const mp3::Sound more = mp3::tones(22050, 1, 300 * 576 + 1, 200);
    mp3::Sound encoded = more;
    encoded.samples.pop_back();
    const std::string audio = old + stream_of(encoded, 32);
    for (const std::string& tags : {ape_tag(true), ape_tag(false) + tag, ape_tag(true) + tag,
                                    id3v2_tag_with_footer(), id3v2_tag_with_footer() + tag}) {
        put(old + tags);
        ASSERT_TRUE(record(more, 32, true));
        EXPECT_TRUE(content() == audio + tags) << tags.size();
    }
}

TEST_F(FileWriterMP3Test, TagsWithPicturesStayAtTheEndButNotTooMany)
{
    const std::string old = stream_of(mp3::tones(22050, 1, 5000), 32);
    const mp3::Sound more = mp3::tones(22050, 1, 300 * 576 + 1, 200);
    const std::string pictures = ape_tag(true, std::string(12 << 20, 'p'));
    put(old + pictures);
    ASSERT_TRUE(record(more, 32, true));
    EXPECT_TRUE(content().ends_with(pictures));
    EXPECT_GT(content().size(), old.size() + pictures.size());

    const std::string too_many = ape_tag(true, std::string(17 << 20, 'p'));
    put(old + too_many);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(record(more, 32, true));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("its tags take 17 MB"),
              std::string::npos);
    EXPECT_TRUE(content() == old + too_many);
}

TEST_F(FileWriterMP3Test, AnAppendThatWouldNotPlayIsRefusedWithTheFileUntouched)
{
    std::string layer2;
    for (int frame = 0; frame < 4; ++frame)
        layer2 += "\xFF\xFD\x44\xC0" + std::string(188, '\0');
    put(layer2 + tag);
    EXPECT_FALSE(FileWriterMP3(path, true).is_ok());
    EXPECT_FALSE(record(mp3::tones(48000, 1, 9000), 64, true));
    EXPECT_EQ(content(), layer2 + tag);

    const std::string stereo = stream_of(mp3::tones(44100, 2, 5000), 128);
    put(stereo);
    EXPECT_FALSE(record(mp3::tones(44100, 1, 9000), 128, true));
    EXPECT_EQ(content(), stereo);
}

TEST_F(FileWriterMP3Test, AFullDiskEndsItWithAFileThatPlaysAndCanBeContinued)
{
    constexpr int room = 50'000;
    const mp3::Sound sound = mp3::tones(22050, 1, 35 * 22050);
    const mp3::Sound first_seconds = mp3::tones(22050, 1, 12 * 22050);
    {
        const FullDisk disk(room);
        EXPECT_FALSE(record(sound, 32, false));
    }
    EXPECT_EQ(content().size(), room);
    EXPECT_GT(mp3::signal_to_noise(first_seconds, {22050, 1, play()}), 20);

    const std::string old = content();
    put(old + tag);
    {
        const FullDisk disk(2 * room);
        EXPECT_FALSE(record(sound, 32, true));
    }
    EXPECT_TRUE(content().starts_with(old) && content().ends_with(tag));
    EXPECT_NEAR(play().size() / 22050.0, 2 * room / 4000.0, 0.25);
}

} // namespace
