/*
 * Checks MP3 input from single headers up to whole files: header parsing, the quantiser, one-frame
 * decoding, the search for frames, tags and seeking. Most tests write bytes with put, open a
 * FileReaderMP3 on the same path, and then pull frames from it directly or through a connected
 * DecoderMP3. Hand-made frames carry one filling byte, so the frames that survive a search can be
 * compared as a short string such as "abc". The file has to be written before a reader opens it,
 * and a counter of reads has to be created just before the work that it measures.
 */
#include "audio/mp3/decoder_mp3.h"
#include "audio/mp3/file_reader_mp3.h"
#include "audio/mp3/id3v1_tag.h"
#include "mp3_support/mp3_support.h"
#include "platform/text/unicode.h"
#include "support/nodes.h"
#include "support/scratch_file.h"

#include <fstream>

using namespace audio;
using namespace test;
using namespace std::literals;

namespace {

// The span only views the bytes, so the string behind it must outlive its use.
std::span<const std::byte> span_of(std::string_view bytes)
{
    return std::as_bytes(std::span(bytes));
}

std::string stream_of(const mp3::Sound& sound, int kbps)
{
    return bytes_of(liba::SharedBuffer(mp3::encode_mp3(sound, kbps, sound.sample_rate)));
}

/// An ID3v2 tag of `size` bytes behind its header, and a footer, filled with `filling`.
std::string id3v2_tag(std::int64_t size, char filling)
{
    // The s suffix keeps the zero inside the literal. Flag 0x10 announces the footer. The size
    // follows in four bytes of seven bits each: 3 << 20 becomes 01 40 00 00.
    std::string tag = "ID3\x04\0\x10"s;
    for (const int shift : {21, 14, 7, 0})
        tag += static_cast<char>(size >> shift & 0x7F);
    // The size leaves out the ten bytes of the footer, so they are added here.
    return tag + std::string(size + 10, filling);
}

/// 417 bytes at 128 kbit/s and 44100 Hz, told apart by what they are filled with.
std::string frame(char filling)
{
    // 144 * 128000 / 44100 gives 417 whole bytes: 4 of header and 413 of filling.
    return "\xFF\xFB\x90\x64" + std::string(413, filling);
}

// Tests put their bytes at the fixture's path first; both helpers then read from there.
class MP3Reading : public ScratchFile {
protected:
    /// The filling of each frame that is left.
    static std::string fillings(FileReaderMP3&& reader)
    {
        std::string all;
        // Each pull of one byte still yields a whole frame. The buffer can be longer than the
        // frame, with zeros behind it, so the filling is taken from the frame's own last byte.
        for (MP3Data slice = reader.get_data(1); !slice.buffer.empty(); slice = reader.get_data(1))
            all += bytes_of(slice.buffer).at(slice.frame_length - 1);
        EXPECT_TRUE(reader.at_end());
        return all;
    }

    static Samples play()
    {
        FileReaderMP3 reader(path);
        DecoderMP3 decoder;
        connect(reader, &decoder);
        return test::samples_of(pull_all(decoder));
    }
};

TEST(MP3Header, GivesTheFormatAndLengthOfItsFrame)
{
    using enum MpegVersion;
    // Fields after the version are layer, channels, sample rate, kbit/s, bytes and samples for
    // each channel. Padding adds one slot: 0x92 in place of 0x90 makes 418 bytes of 417, while a
    // layer 1 slot is four bytes, so 384 becomes 388.
    const std::pair<std::string_view, Mp3FrameInfo> cases[] = {
        {"\xFF\xFB\x90\x64", {Mpeg1, 3, 2, 44100, 128, 417, 1152}},
        {"\xFF\xFB\x92\xC4", {Mpeg1, 3, 1, 44100, 128, 418, 1152}},
        {"\xFF\xFD\xEA\x84", {Mpeg1, 2, 2, 32000, 384, 1729, 1152}},
        {"\xFF\xFF\xC6\x04", {Mpeg1, 1, 2, 48000, 384, 388, 384}},
        {"\xFF\xF3\x80\xC4", {Mpeg2, 3, 1, 22050, 64, 208, 576}},
        {"\xFF\xF5\xE4\x04", {Mpeg2, 2, 2, 24000, 160, 960, 1152}},
        {"\xFF\xE5\xE8\x04", {Mpeg25, 2, 2, 8000, 160, 1440, 576}},
        {"\xFF\xEB\x10\xC4", {Mpeg25, 3, 1, 11025, 8, 52, 576}},
        {"\xFF\xFB\x04\x64", {}}, // free format
        {"\xFF\xFB\xF0\x64", {}}, // no such bit rate
        {"\xFF\xFB\x9C\x64", {}}, // no such sample rate
        {"\xFF\xF9\x90\x64", {}}, // no such layer
        {"\xFF\xDB\x90\x64", {}}, // no sync
        {"\xFF\xFB\x90", {}},
    };
    for (const auto& [header, expected] : cases) {
        SCOPED_TRACE(testing::PrintToString(header));
        Mp3FrameInfo info;
        // A layer of 0 marks the headers to be refused. For those, info must also still equal a
        // default one.
        EXPECT_EQ(parse_mp3_header(span_of(header), info), expected.layer != 0);
        EXPECT_EQ(info, expected);
    }
}

TEST(MP3Glue, TheQuantiserClipsAndCarriesWhatItCutOff)
{
    // One quantiser serves all the steps, as each result depends on what the sample before left
    // over. A step of output is 0x2000: the first 0x1000 gives 0 and leaves half a step, and the
    // second completes it to 1. The first sample lies one step above 32767, and that step comes
    // out with the 0 behind it.
    Mp3Quantiser quantise;
    const std::pair<int, int> steps[] = {{0x1000'0000, 32767}, {0, 1},   {0x1000, 0},
                                         {0x1000, 1},          {-1, -1}, {-0x1800'0000, -32768}};
    for (const auto& [sample, expected] : steps)
        EXPECT_EQ(quantise(sample), expected);
}

TEST(MP3Glue, SaysWhyAFrameGaveNoSamples)
{
    // Each call makes its own decoder, so no frame is influenced by the one tried before.
    const auto decode = [](const std::string& input, size_t room) {
        Samples output(room);
        return mp3dec_decode(*mp3dec_create(), span_of(input + std::string(8, '\0')), output);
    };
    // Room for 1152 samples in each of two channels.
    const auto silence = decode(frame('\0'), 2304);
    EXPECT_EQ(silence.status, Mp3DecStatus::Decoded);
    EXPECT_EQ(silence.consumed, 417);
    // Counted in bytes: 2304 samples of two bytes each. The room passed in is counted in samples.
    EXPECT_EQ(silence.produced, 4608);
    EXPECT_EQ(decode(frame('\0'), 2303).status, Mp3DecStatus::OutputTooSmall);
    // Even with the eight zeros behind it, the input has 408 bytes of the 417 that its header
    // calls for.
    EXPECT_EQ(decode(frame('\0').substr(0, 400), 2304).status, Mp3DecStatus::InputTooShort);
    EXPECT_EQ(decode(frame('\xFF'), 2304).status, Mp3DecStatus::Damaged);
}

TEST_F(MP3Reading, PlaysToTheLastFrameAsAnotherDecoderDoes)
{
    // A tag may be longer than a search goes, as one with a few pictures is.
    const std::string tagged = id3v2_tag(3 << 20, '\0') + stream_of(mp3::speech(22050), 32);
    for (const std::string& stream :
         {stream_of(mp3::speech(22050), 32), stream_of(mp3::tones(44100, 2, 30'000), 128),
          stream_of(mp3::tones(8000, 1, 3000), 16), tagged}) {
        put(stream);
        const Samples expected = mp3::decode_with_mpg123(span_of(stream)).sound.samples;
        // An empty reference would leave the comparison below with nothing to prove.
        ASSERT_FALSE(expected.empty());
        EXPECT_LE(largest_difference(play(), expected), 2);
    }
}

TEST_F(MP3Reading, SkipsTheSampleRatesThatItDoesNotPlay)
{
    put(stream_of(mp3::tones(32000, 1, 10'000), 64));
    EXPECT_EQ(FileReaderMP3(path).get_sample_rate(), 32000);
    // The reader accepts the stream and reports its rate; it is the decoder that passes over every
    // frame.
    EXPECT_EQ(play(), Samples());
}

TEST_F(MP3Reading, APullGivesUpAfterAThousandFramesThatDoNotDecode)
{
    // At 32000 Hz, which is not played.
    const std::string skipped = "\xFF\xFB\x98\x64" + std::string(572, '\0');
    std::string file;
    // Three times the limit, so that the pull stops at its limit and not at the end of the file.
    for (int i = 0; i < 3 * DecoderMP3::most_skipped_slices; ++i)
        file += skipped;
    put(file);
    FileReaderMP3 reader(path);
    DecoderMP3 decoder;
    connect(reader, &decoder);
    EXPECT_TRUE(decoder.get_data(1152).buffer.empty());
    EXPECT_EQ(reader.get_position(), DecoderMP3::most_skipped_slices * skipped.size());
}

TEST_F(MP3Reading, APullReadsABoundedAmountWhateverItPassesOver)
{
    // Frames that don't decode, at 32000 Hz, each alone behind almost as much as a search goes.
    const std::string skipped = "\xFF\xFB\x98\x64" + std::string(572, '\0');
    // Each gap stays just within reach of one search, so the searches succeed and only the bound
    // on the whole pull can end it.
    constexpr std::int64_t apart = FileReaderMP3::longest_search - 4096;
    constexpr int frames = 40;
    // Opening needs a second frame behind the first, as a lone header is refused.
    put(skipped + skipped);
    for (int i = 1; i < frames; ++i) {
        // Growing the file fills the gap with zeros without writing them, and the frame is then
        // appended behind it.
        std::filesystem::resize_file(host_path(), i * apart);
        std::ofstream(host_path(), std::ios::app | std::ios::binary) << skipped;
    }
    FileReaderMP3 reader(path);
    DecoderMP3 decoder;
    decoder.bound_reads_of(reader);
    connect(reader, &decoder);
    // Opening has read something already, which must not count as part of the pull.
    const std::int64_t opened = reader.bytes_read();
    EXPECT_TRUE(decoder.get_data(1152).buffer.empty());
    const std::int64_t pulled = reader.bytes_read() - opened;
    EXPECT_GE(pulled, DecoderMP3::longest_pull);
    // The pull may overrun its bound by the search that it is in, hence the allowance.
    EXPECT_LT(pulled, DecoderMP3::longest_pull + 2 * FileReaderMP3::longest_search);

    // The pull has given up for good, as at the end of the stream.
    EXPECT_TRUE(decoder.get_data(1152).buffer.empty());
    // A pull after giving up must not read a single byte more.
    EXPECT_EQ(reader.bytes_read() - opened, pulled);
}

TEST_F(MP3Reading, FindsEveryFrameAmongTagsAndDamage)
{
    const std::string ab = frame('a') + frame('b');
    const std::string other_rate = "\xFF\xFB\x94\x64" + std::string(380, 'x');
    const std::string other_bitrate = "\xFF\xFB\x50\x64" + std::string(204, 'v');
    // Frames of another sample rate are dropped, even at the very start, while another bit rate is
    // kept: hence "abv". A last frame that lacks one byte is dropped too.
    const std::pair<std::string, std::string> cases[] = {
        {ab, "ab"},
        {"ID3" + std::string(30'000, 't') + ab, "ab"},
        {other_rate + ab + other_rate + other_bitrate, "abv"},
        {ab + std::string(25'000, '\0') + frame('c'), "abc"},
        {ab + frame('c').substr(0, 416), "ab"},
        {ab + "TAG" + std::string(125, ' '), "ab"},
    };
    for (const auto& [file, expected] : cases) {
        put(file);
        EXPECT_EQ(fillings(FileReaderMP3(path)), expected);
    }

    // Wherever a header falls against the end of the buffer.
    for (size_t gap = 9160; gap < 9170; ++gap) {
        // The first two frames take 834 bytes, so the third header starts at 9994 to 10,003. From
        // 9997 to 9999 it straddles the end of a buffer of 10,000 bytes.
        put(ab + std::string(gap, '\0') + frame('c'));
        EXPECT_EQ(fillings(FileReaderMP3(path)), "abc") << gap;
    }
}

TEST_F(MP3Reading, GivesUpASearchThatFindsNoFrameWithinItsBound)
{
    constexpr auto bound = FileReaderMP3::longest_search;
    // Each read fills what is left of a buffer of 10,000 bytes, and never less than 8000 of it.
    const auto most_reads = [](std::int64_t bytes) { return bytes / 8000 + 4; };
    // The zeros come from growing the file, so even 50 times the bound costs no writing.
    const auto zeros_behind = [&](const std::string& start, std::int64_t zeros, std::string end) {
        put(start);
        std::filesystem::resize_file(host_path(), start.size() + zeros);
        std::ofstream(host_path(), std::ios::app | std::ios::binary) << end;
    };

    zeros_behind("", 50 * bound, frame('a') + frame('b'));
    const SystemReads opening;
    EXPECT_FALSE(FileReaderMP3(path).is_ok());
    // Reading on to the frames would take some fifty times as many reads.
    EXPECT_LT(opening.count(), most_reads(bound));

    // Damage is searched through as far, and a frame behind it is played.
    const std::string ab = frame('a') + frame('b');
    zeros_behind(ab, bound - 1000, frame('c'));
    EXPECT_EQ(fillings(FileReaderMP3(path)), "abc");

    zeros_behind(ab, 50 * bound, frame('c'));
    FileReaderMP3 reader(path);
    EXPECT_EQ(bytes_of(reader.get_data(1).buffer).at(416), 'a');
    EXPECT_EQ(bytes_of(reader.get_data(1).buffer).at(416), 'b');
    const SystemReads searching;
    EXPECT_TRUE(reader.get_data(1).buffer.empty());
    EXPECT_LT(searching.count(), most_reads(bound));
    // The reader must stop near the point where it gave up, and not jump to the end of the file.
    EXPECT_LT(reader.get_position(), 2 * bound);
}

TEST_F(MP3Reading, ASearchThatGaveUpEndsTheAudioUntilASeek)
{
    // Else a frame behind the gap would come with the next pull, after the speaker had closed.
    const std::string ab = frame('a') + frame('b');
    // The gap is one and a half times the bound: a second search that began where the first
    // stopped would reach frame c.
    put(ab + std::string(FileReaderMP3::longest_search * 3 / 2, '\0') + frame('c') + frame('d'));
    FileReaderMP3 reader(path);
    EXPECT_EQ(bytes_of(reader.get_data(1).buffer).at(416), 'a');
    EXPECT_EQ(bytes_of(reader.get_data(1).buffer).at(416), 'b');
    EXPECT_TRUE(reader.get_data(1).buffer.empty());
    const SystemReads reading;
    EXPECT_TRUE(reader.get_data(1).buffer.empty());
    EXPECT_LT(reading.count(), 10);
    // Seeking to the start of the last two frames, of 417 bytes each, makes the reader usable
    // again.
    reader.set_position(reader.get_length() - 2 * 417);
    EXPECT_EQ(fillings(std::move(reader)), "cd");
}

TEST_F(MP3Reading, PassesOverAnID3v2TagOfAnyLength)
{
    // Filled with 0xFF, the tag offers what looks like the start of a sync at every byte.
    put(id3v2_tag(3 << 20, '\xFF') + frame('a') + frame('b'));
    const SystemReads opening;
    EXPECT_EQ(fillings(FileReaderMP3(path)), "ab");
    // So few reads for 3 MiB show that the tag is jumped over and not searched.
    EXPECT_LT(opening.count(), 10);
}

TEST_F(MP3Reading, PassesOverTagsInARowAndWhereverTracksWereJoined)
{
    // A tagger's fault: the size as a plain number, which read as it should lands in the tag.
    std::string plain = id3v2_tag(2 << 20, '\0');
    // Bytes 6 to 9 hold the size. 2 MiB as a plain number is 00 20 00 00, which read at seven bits
    // a byte means only 512 KiB.
    plain.replace(6, 4, "\x00\x20\x00\x00"s);
    const std::string cover = id3v2_tag(3 << 20, '\0');
    const std::string ab = frame('a') + frame('b');
    const std::string cd = frame('c') + frame('d');
    // The size in the last case, four times 7F, means 268,435,455 bytes, far more than the file
    // has.
    const std::pair<std::string, std::string> cases[] = {
        {id3v2_tag(100, 'x') + cover + ab, "ab"},
        {plain + ab, "ab"},
        {cover + plain + ab, "ab"},
        {ab + cover + cd, "abcd"},
        {ab + id3v2_tag(100, 'x') + plain + cd + cover, "abcd"},
        // What merely looks like a tag is searched through.
        {ab + "ID3\x04\0\0\x7F\x7F\x7F\x7F"s + cd, "abcd"},
    };
    for (const auto& [file, expected] : cases) {
        put(file);
        const SystemReads reading;
        EXPECT_EQ(fillings(FileReaderMP3(path)), expected);
        EXPECT_LT(reading.count(), 20);
    }
}

TEST_F(MP3Reading, SaysWhichFileHasNoFrame)
{
    put(std::string(100'000, 'x'));
    // Capturing has to begin before the reader is made, since opening is what writes the message.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(FileReaderMP3(path).is_ok());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(platform::to_utf8(path)), said.npos) << said;
    EXPECT_NE(said.find("no MPEG audio frame"), said.npos) << said;
}

TEST_F(MP3Reading, TakesAnEmptyFileButNotALoneHeader)
{
    // Nothing has been put yet. That differs from the empty file below, which opens and is at its
    // end at once.
    EXPECT_FALSE(FileReaderMP3(path).is_ok());
    put(frame('a') + "no frame here");
    EXPECT_FALSE(FileReaderMP3(path).is_ok());
    put("");
    const FileReaderMP3 reader(path);
    EXPECT_TRUE(reader.is_ok());
    EXPECT_TRUE(reader.at_end());
    EXPECT_EQ(reader.get_length_seconds(), 0);
}

TEST_F(MP3Reading, SeeksByTheBitRateAndPadsTheLastFrameWithZeros)
{
    std::string file;
    // 58 frames, 24,186 bytes in all. At 128 kbit/s a second takes 16,000 bytes, so they last
    // about 1.5 seconds.
    for (char filling = 'A'; filling <= 'z'; ++filling)
        file += frame(filling);
    put(file);
    FileReaderMP3 reader(path);
    EXPECT_DOUBLE_EQ(reader.get_length_seconds(), static_cast<double>(file.size()) / 16'000);

    reader.set_position(1'000'000);
    EXPECT_EQ(reader.get_position(), file.size());
    // This lands inside frame y, so the next whole frame is z.
    reader.set_position(std::ssize(file) - 500);
    EXPECT_EQ(bytes_of(reader.get_data(1).buffer), frame('z') + std::string(2000 - 417, '\0'));
    // 1.4 * 16,000 is 22,400, inside frame v; reading goes on with w, which starts at 22,518.
    reader.seek_seconds(1.4);
    EXPECT_EQ(reader.get_position(), 22'400);
    EXPECT_EQ(fillings(std::move(reader)), "wxyz");
}

TEST_F(MP3Reading, TransfersEachFrameOnce)
{
    const std::string file = frame('a') + frame('b') + frame('c');
    put(file);
    FileReaderMP3 reader(path);
    Collector<MP3Data> sink;
    connect(reader, &sink);

    // One byte more than the first frame holds, so the second is sent whole as well.
    EXPECT_TRUE(reader.transfer(418));
    EXPECT_EQ(sink.bytes(), frame('a') + frame('b'));
    // A second asks for 16,000 bytes and only frame c is left: it is sent, and the result is
    // false.
    EXPECT_FALSE(reader.transfer_seconds(1));
    EXPECT_EQ(sink.bytes(), file);
}

TEST_F(MP3Reading, ReadsTheTagAtTheEnd)
{
    const auto field = [](std::string text, size_t size) {
        text.resize(size, ' ');
        return text;
    };
    // The parts add up to 128 bytes. Text ends at its first zero and loses trailing spaces, so the
    // artist is just "A". A zero behind the 28 bytes of comment marks the next byte as the track,
    // and 0x65 is genre 101.
    const std::string tag = "TAG" + field("Caf\xE9 \0"s, 30) + field("A\0rtist"s, 30) +
                            field("", 30) + "2007" + field("Note\0"s, 28) + "\0\x07\x65"s;
    // The extra "TAG" in front shows that the tag is taken from the last 128 bytes, not from the
    // first match.
    put(frame('a') + "TAG" + tag);
    const ID3v1Tag read = read_id3v1(path);
    EXPECT_TRUE(read.has_tag);
    EXPECT_EQ(read.title + u'|' + read.artist + u'|' + read.album + u'|' + read.year + u'|' +
                  read.comment,
              u"Café|A||2007|Note");
    EXPECT_EQ(read.track, 7);
    EXPECT_EQ(read.genre, 101);

    // No tag at all, a tag one byte short, and a tag that is not at the end.
    for (const std::string& file : {frame('a'), tag.substr(0, 127), tag + std::string(900, 'x')}) {
        put(file);
        EXPECT_FALSE(read_id3v1(path).has_tag);
    }
}

} // namespace
