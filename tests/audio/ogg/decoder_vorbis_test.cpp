#include "audio/ogg/decoder_vorbis.h"
#include "audio/ogg/ogg_file.h"
#include "support/nodes.h"
#include "support/ogg_page.h"
#include "support/process.h"
#include "support/scratch_file.h"

#include <fstream>

using namespace audio;
using namespace test;

namespace {

using Vorbis = ScratchFile;

/// Gives the page between `start` and `end` the checksum that fits what it now holds.
void seal_page(std::string& file, size_t start, size_t end)
{
    seal_ogg_page(std::as_writable_bytes(std::span(file).subspan(start, end - start)));
}

TEST_F(Vorbis, PlaysAndSeeksAsAnotherDecoderDoes)
{
    for (const int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        put(ogg_file(channels, 3 * 44100));
        const std::string expected = convert(content(), {"oggdec", "--raw", "IN", "-o", "OUT"});
        DecoderVorbis reader(path);
        EXPECT_EQ(reader.get_channels(), channels);
        EXPECT_DOUBLE_EQ(reader.get_length_seconds(), 3);
        EXPECT_NEAR(reader.get_bitrate(), content().size() * 8 / 3, 15'000);
        EXPECT_LE(largest_difference(samples_of(pull_all(reader)), samples_of(expected)), 3);
        EXPECT_TRUE(reader.at_end());

        reader.seek_seconds(2.5);
        EXPECT_EQ(reader.get_position(), 110'250);
        EXPECT_LE(largest_difference(samples_of(pull_all(reader, 100)),
                                     samples_of(expected.substr(110'250 * 2 * channels))),
                  3);
    }
}

TEST_F(Vorbis, TransfersAStretchToItsSink)
{
    put(ogg_file(1, 44100));
    DecoderVorbis reader(path);
    Collector<PCMData> sink;
    connect(reader, &sink);

    EXPECT_TRUE(reader.transfer_seconds(0.5));
    EXPECT_EQ(sink.bytes().size(), 44100);
    EXPECT_FALSE(reader.transfer(22051));
    EXPECT_EQ(sink.bytes().size(), 88200);
}

TEST_F(Vorbis, StreamsInARowKeepTheirOwnFormats)
{
    put(ogg_file(1, 10'000) + ogg_file(2, 20'000));
    DecoderVorbis reader(path);
    Collector<PCMData> sink;
    connect(reader, &sink);
    EXPECT_TRUE(reader.transfer(30'000));
    EXPECT_TRUE(reader.at_end());
    EXPECT_EQ(sink.slices().front().format, mono(44100));
    EXPECT_EQ(sink.slices().back().format, (PCMFormat{2, 16, 44100}));
}

TEST_F(Vorbis, ReadsABoundedPartOfTheJunkBehindTheStream)
{
    const std::string stream = ogg_file(1, 10'000);
    put(stream);
    DecoderVorbis alone(path);
    const std::string expected = pull_all(alone);

    // The junk is a hole. Over more than 1 MiB of it, the stream's end is found from its start.
    for (const int junk : {1 << 20, 16 << 20}) {
        SCOPED_TRACE(junk);
        std::filesystem::resize_file(host_path(), stream.size() + junk);
        const SystemReads opening;
        DecoderVorbis reader(path);
        EXPECT_LT(opening.count(), 50);
        EXPECT_EQ(reader.get_length(), 10'000);
        EXPECT_EQ(pull_all(reader), expected);
    }
}

TEST_F(Vorbis, OpensALongStreamWithoutAPassOverIt)
{
    // Some 40 MB of pages: one of the stream's pages again and again, which tremor never reads when
    // the first and the last page are of one stream. A pass over them would read a window of
    // 64 KiB at a time, some 600 of them.
    const std::string stream = ogg_file(1, 100'000);
    size_t page = 0;
    for (int pages = 0; pages < 4; ++pages)
        page = stream.find("OggS", page + 1);
    const std::string again = stream.substr(page, stream.find("OggS", page + 1) - page);
    {
        std::ofstream file(host_path(), std::ios::binary);
        file << stream.substr(0, page);
        for (size_t size = 0; size < (40U << 20); size += again.size())
            file << again;
        file << stream.substr(stream.rfind("OggS"));
    }
    const SystemReads opening;
    const DecoderVorbis reader(path);
    EXPECT_TRUE(reader.is_ok());
    EXPECT_LT(opening.count(), 200);
}

TEST_F(Vorbis, KeepsTheStreamBehindJunkAtItsStartOrDamageInItsMiddle)
{
    const std::string stream = ogg_file(1, 30'000);
    const size_t middle = stream.find("OggS", stream.size() / 2);
    const std::string junk(100'000, '\x55');
    for (const std::string& file : {std::string(20'000, '\0') + stream,
                                    stream.substr(0, middle) + junk + stream.substr(middle)}) {
        put(file);
        const DecoderVorbis reader(path);
        EXPECT_EQ(reader.get_length(), 30'000);
    }
}

TEST_F(Vorbis, PlaysNoMoreLinksThanItCanHoldAtOnce)
{
    constexpr int frames = 20;
    const std::string link = ogg_file(1, frames);
    std::string file;
    for (int serial = 1; serial <= 4 * OggFile::most_links; ++serial)
        file += with_ogg_serial(link, serial);
    put(file);
    DecoderVorbis reader(path);
    EXPECT_EQ(reader.get_length(), OggFile::most_links * frames);
    EXPECT_EQ(pull_all(reader).size(), OggFile::most_links * frames * 2);
}

TEST_F(Vorbis, PagesBehindTheStreamWhoseChecksumsFailAreJunk)
{
    // Copies of the last page, each with one byte of its audio changed.
    const std::string stream = ogg_file(1, 10'000);
    const std::string last = stream.substr(stream.rfind("OggS"));
    std::string broken = last;
    broken.back() = static_cast<char>(~broken.back());
    for (const auto& [copies, is_played] : {std::pair{8'000 / last.size() + 1, true},
                                            {(1 << 20) / last.size() + 1, true},
                                            {(3 << 20) / last.size(), false}}) {
        SCOPED_TRACE(copies);
        std::string file = stream;
        for (size_t copy = 0; copy < copies; ++copy)
            file += broken;
        put(file);
        const SystemReads opening;
        DecoderVorbis reader(path);
        EXPECT_LT(opening.count(), 100 + std::ssize(file) / (64 << 10));
        EXPECT_EQ(reader.is_ok(), is_played);
        EXPECT_EQ(reader.get_length(), is_played ? 10'000 : 0);
    }
}

TEST_F(Vorbis, PlaysTheLinksUpToThoseWhoseCommentsItCannotHold)
{
    // Some 1 MiB of comments in each link, as a cover picture takes.
    constexpr int frames = 20;
    put(ogg_file(1, frames));
    const std::filesystem::path tags = host_path().string() + ".tags";
    write_file(tags, "COVER=" + std::string(1 << 20, 'c') + "\n");
    ASSERT_EQ(run({"vorbiscomment", "-w", "-c", tags.string(), host_path().string()}).status, 0);
    const std::string link = content();
    ASSERT_GT(link.size(), 1U << 20);

    constexpr std::int64_t links_held = OggFile::most_comment_bytes >> 20;
    std::string file;
    for (int serial = 1; serial <= links_held + 8; ++serial)
        file += with_ogg_serial(link, serial);
    put(file);
    DecoderVorbis reader(path);
    EXPECT_EQ(reader.get_length(), (links_held - 1) * frames);
}

/// A page of the largest size, of the stream `serial`, with what its header says at 5 (whether it
/// goes on with the packet of the page before it) and at 6 (its position of sound).
std::string largest_page(const std::string& stream, bool is_continued, std::int64_t position,
                         std::uint32_t serial_offset)
{
    std::string page = stream.substr(0, 27);
    page[5] = is_continued ? '\x01' : '\0';
    for (size_t i = 0; i < 8; ++i)
        page[6 + i] = static_cast<char>(static_cast<std::uint64_t>(position) >> (8 * i));
    page[14] = static_cast<char>(page[14] + serial_offset);
    page[26] = '\xFF';
    page += std::string(255, '\xFF') + std::string(255 * 255, '\x5A');
    seal_page(page, 0, page.size());
    return page;
}

TEST_F(Vorbis, ASeekOrAPullOverPagesThatSayNoPositionReadsABoundedPart)
{
    // Some 48 MiB of pages in the middle of the stream, over which tremor walks from each place
    // that it halves at, and in a pull: those of one long packet, and those of another stream.
    const std::string stream = ogg_file(1, 100'000);
    const size_t middle = stream.find("OggS", stream.size() / 2);
    for (const auto& [is_continued, position, serial_offset] :
         {std::tuple{true, std::int64_t{-1}, 0U}, {false, std::int64_t{0}, 1U}}) {
        SCOPED_TRACE(serial_offset);
        const std::string page = largest_page(stream, is_continued, position, serial_offset);
        {
            std::ofstream file(host_path(), std::ios::binary);
            file << stream.substr(0, middle);
            for (size_t size = 0; size < (48U << 20); size += page.size())
                file << page;
            file << stream.substr(middle);
        }
        DecoderVorbis reader(path);
        ASSERT_EQ(reader.get_length(), 100'000);
        DecoderVorbis fresh(path);
        const std::string start = bytes_of(fresh.get_data(4096).buffer);
        for (const FileReader::Position target : {1'000, 30'000, 70'000}) {
            const SystemBytesRead seek;
            reader.set_position(target);
            EXPECT_LT(seek.count(), 3 * OggFile::most_seek_bytes + (1 << 20)) << target;
            EXPECT_EQ(reader.get_position(), 0);
        }
        EXPECT_TRUE(bytes_of(reader.get_data(4096).buffer) == start);

        // The pull that reaches those pages gives up, as at a damaged place.
        const SystemBytesRead pulls;
        EXPECT_GT(pull_all(reader).size(), 40'000U);
        EXPECT_LT(pulls.count(), OggFile::most_pull_bytes + (1 << 20));
    }
}

TEST_F(Vorbis, AStreamWithoutDurationHasNoBitRate)
{
    put(ogg_file(1, 20));
    const DecoderVorbis reader(path);
    EXPECT_TRUE(reader.is_ok());
    EXPECT_EQ(reader.get_bitrate(), 0);
}

TEST_F(Vorbis, ACodeBookThatIsNoTreeIsRefused)
{
    std::string file = ogg_file(1, 10'000);
    const size_t book = file.find("BCV");
    const auto reseal = [&] { seal_page(file, file.rfind("OggS", book), file.find("OggS", book)); };
    reseal();
    put(file);
    ASSERT_TRUE(DecoderVorbis(path).is_ok());

    // Behind the book's dimensions and size: the lengths of its first codes, now all one bit.
    file.replace(book + 9, 2, 2, '\0');
    reseal();
    put(file);
    EXPECT_FALSE(DecoderVorbis(path).is_ok());
}

} // namespace
