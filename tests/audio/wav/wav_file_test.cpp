/*
 * Checks the WAV readers and writers of three codings against files laid out byte by byte, so that
 * a mistake shared by a reader and its writer can't hide. The typed suite runs the same tests for
 * each coding through its traits struct, while `WAVFile` holds tests that need the offsets or
 * limits of one coding. Many tests judge an append by comparing the file with what `file_of`
 * builds for the joined audio. The `pwrite`, `pread` and `ftruncate` defined here stand in front
 * of the C library's, and global state tells them to hold a call up or to end the process in it.
 */
#include "audio/wav/file_reader_wav.h"
#include "audio/wav/file_writer_wav.h"
#include "support/nodes.h"
#include "support/scratch_file.h"

#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <optional>
#include <thread>

using namespace audio;
using namespace test;
using namespace std::literals;

namespace {

// Takes an int so that negative coefficients can be passed: -256 has to come out as the bytes 00
// FF.
std::string u16(int value)
{
    return little_endian(value, 2);
}

std::string u32(size_t value)
{
    return little_endian(value, 4);
}

// Adds no pad byte behind odd content, so a caller that wants one appends it: 3 bytes of content
// make a chunk of 11.
std::string chunk(const std::string& code, const std::string& content)
{
    return code + u32(content.size()) + content;
}

// Overwrites as many bytes as it is given, so the file keeps its length and the offsets of all
// that follows.
std::string with(std::string file, size_t offset, const std::string& bytes)
{
    return file.replace(offset, bytes.size(), bytes);
}

/// Each coding as its tests need it, with the "fmt " chunk laid out by hand.
struct PCM {
    using Reader = FileReaderWAVPCM;
    using Writer = FileWriterWAVPCM;
    static constexpr int block_size = 4;
    static constexpr int block_frames = 1;
    // Positions count bytes in PCM and blocks in the other codings, so one block moves a position
    // by 4 here and by 1 there.
    static constexpr int block_units = 4;
    /// The blocks of each slice that a transfer of one second pushes.
    static constexpr std::array second_in_batches = {5000, 3000};

    static std::string fmt() { return u16(1) + u16(2) + u32(8000) + u32(32000) + u16(4) + u16(16); }
    static PCMData slice(const std::string& bytes) { return {buffer_of(bytes), {2, 16, 8000}}; }
};

struct ADPCM {
    using Reader = FileReaderWAVADPCM;
    using Writer = FileWriterWAVADPCM;
    static constexpr int block_size = 256;
    static constexpr int block_frames = 500;
    static constexpr int block_units = 1;
    // One second is 8000 / 500 = 16 blocks, which go out in three slices of 5 and a last one of 1.
    static constexpr std::array second_in_batches = {5, 5, 5, 1};

    static std::string fmt()
    {
        // These fields take 14 bytes and the loop adds 36, so the content is 50 bytes long and the
        // "fact" chunk starts at offset 70. Tests that patch the header by offset count on that.
        std::string fmt = u16(2) + u16(1) + u32(8000) + u32(4096) + u16(256);
        for (const int field :
             {4, 32, 500, 7, 256, 0, 512, -256, 0, 0, 192, 64, 240, 0, 460, -208, 392, -232})
            fmt += u16(field);
        return fmt;
    }

    static ADPCMData slice(const std::string& bytes)
    {
        return {buffer_of(bytes), {1, 4, 8000}, 256};
    }
};

// The only coding here with blocks of odd size, so the one whose audio needs a pad byte or not
// depending on the number of blocks.
struct GSM {
    using Reader = FileReaderWAVGSM;
    using Writer = FileWriterWAVGSM;
    static constexpr int block_size = 65;
    static constexpr int block_frames = 320;
    static constexpr int block_units = 1;
    static constexpr std::array second_in_batches = {10, 10, 5};

    static std::string fmt()
    {
        // The content is 20 bytes long, which puts the frame count of "fact" at offset 48 and the
        // audio at 60. The 1625 bytes per second are 8000 / 320 = 25 blocks of 65.
        return u16(49) + u16(1) + u32(8000) + u32(1625) + u16(65) + u16(0) + u16(2) + u16(320);
    }

    static GSMData slice(const std::string& bytes) { return {buffer_of(bytes)}; }
};

// Noise shows a block that is lost, repeated or moved, where silence would not. `noise` makes two
// bytes for each one needed, and the second half is cut off.
template <typename Coding>
std::string blocks(int count, unsigned seed = 1)
{
    const int size = count * Coding::block_size;
    return bytes_of(noise(size, INT16_MAX, seed)).substr(0, size);
}

/// What other programs put into their files.
struct Extras {
    std::string in_fmt;
    std::string before_data;
    std::string behind_data;
    bool pads_audio = false; ///< Of odd size, as most programs do.
};

template <typename Coding>
std::string file_of(const std::string& audio, const Extras& extras = {})
{
    // Five GSM blocks are 325 / 65 * 320 = 1600 frames. PCM, with one frame to a block, gets no
    // "fact" chunk.
    const size_t frames = audio.size() / Coding::block_size * Coding::block_frames;
    const std::string fact = Coding::block_frames > 1 ? chunk("fact", u32(frames)) : "";
    // The pad byte counts in the RIFF size but not in that of the data chunk. Its literal needs
    // the `s`, as a plain "\0" would become an empty string.
    return chunk("RIFF", "WAVE" + chunk("fmt ", Coding::fmt() + extras.in_fmt) + fact +
                             extras.before_data + chunk("data", audio) +
                             (extras.pads_audio && audio.size() % 2 != 0 ? "\0"s : "") +
                             extras.behind_data);
}

std::uint32_t u32_at(const std::string& bytes, size_t offset)
{
    // The highest byte is taken first and shifted up by the others. Without the cast a byte of
    // 0x80 or more would be negative where char is signed, and would set all the bits above it.
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes.at(offset + i));
    return value;
}

/// The file as if the chunks behind its audio followed the audio directly, without the room that
/// an append leaves between them.
std::string without_room(std::string file)
{
    // The first chunk lies behind "RIFF", the size and "WAVE". The walk expects no pad bytes
    // between chunks, just as `chunk` writes none, and throws if it runs off the end without
    // finding the audio.
    size_t data = 12;
    while (file.substr(data, 4) != "data")
        data += 8 + u32_at(file, data + 4);
    const size_t audio_end = data + 8 + u32_at(file, data + 4);
    // The room starts right behind the audio, or one byte later if the audio has a pad byte.
    for (const size_t room : {audio_end, audio_end + 1}) {
        if (room + 8 <= file.size() && file.substr(room, 4) == "JUNK") {
            file.erase(room, 8 + u32_at(file, room + 4));
            break;
        }
    }
    return file.replace(4, 4, u32(file.size() - 8));
}

/// Where a child process is killed, as a kill stops a write: before it starts, or halfway, in
/// front of the last page that it writes to. The count of writes and cuts so far is kept in any
/// process.
struct Kill {
    // Out of reach by default, so that a default `Kill` counts the writes and stops none.
    int at_write = INT_MAX;
    bool halfway = false;
};
std::optional<Kill> kill_point;
int writes_so_far = 0;

bool is_killed_now()
{
    // Without a kill point the left side is false and nothing is counted.
    return kill_point && ++writes_so_far == kill_point->at_write;
}

} // namespace

/// While set, a write waits in the system until it is cleared.
std::atomic<bool> writes_wait = false;
// Only goes up. A test sleeps until it leaves 0, and then knows that the other thread has reached
// the call.
std::atomic<int> waiting_writes = 0;

// Calls from code linked into this program arrive here instead of in the C library. The real work
// is left to the system call, since calling `pwrite` would lead back here.
extern "C" ssize_t pwrite(int descriptor, const void* bytes, size_t count, off_t offset)
{
    if (writes_wait) {
        ++waiting_writes;
        waiting_writes.notify_all();
        // Clearing the flag is not enough to end this: whoever clears it has to call `notify_all`
        // as well.
        writes_wait.wait(true);
    }
    if (is_killed_now()) {
        constexpr off_t page = 4096;
        // For 8192 bytes at offset 100 the last byte is at 8291, so the last page starts at 8192
        // and a halfway kill lets 8092 bytes through. A write inside a single page has nothing in
        // front of that page, and none of it is done.
        const off_t last_page = (offset + static_cast<off_t>(count) - 1) / page * page;
        if (kill_point->halfway && last_page > offset)
            syscall(SYS_pwrite64, descriptor, bytes, last_page - offset, offset);
        // Runs no destructors, so the writer can't close the file as it would after a normal
        // append. The status of 0 tells the parent that the kill point was reached.
        _exit(0);
    }
    return syscall(SYS_pwrite64, descriptor, bytes, count, offset);
}

/// While set, a read waits in the system until it is cleared.
std::atomic<bool> reads_wait = false;
std::atomic<int> waiting_reads = 0;

extern "C" ssize_t pread(int descriptor, void* bytes, size_t count, off_t offset)
{
    if (reads_wait) {
        ++waiting_reads;
        waiting_reads.notify_all();
        reads_wait.wait(true);
    }
    return syscall(SYS_pread64, descriptor, bytes, count, offset);
}

extern "C" int ftruncate(int descriptor, off_t size)
{
    // Cuts count in the same row as writes, so a kill can also fall between a write and the cut
    // after it.
    if (is_killed_now())
        _exit(0);
    return static_cast<int>(syscall(SYS_ftruncate, descriptor, size));
}

namespace {

template <typename Coding>
class WAVCoding : public ScratchFile {
protected:
    using Reader = typename Coding::Reader;
    using Writer = typename Coding::Writer;

    // Pulls with a small count rather than all at once, so that the seams between slices are
    // tested too.
    static std::string read_audio()
    {
        Reader reader(path);
        EXPECT_TRUE(reader.is_ok());
        std::string audio = pull_all(reader, 2);
        EXPECT_TRUE(reader.at_end());
        return audio;
    }

    /// Returns the file as a crash would have left it before it was closed.
    std::string write_audio(const std::string& audio, bool append) const
    {
        Writer writer(path, append);
        writer.on_data(Coding::slice(audio));
        EXPECT_TRUE(writer.is_ok());
        // Read while `writer` is still alive, so nothing that its destructor does shows in the
        // result. The file itself is closed by the time the caller goes on.
        return content();
    }

    // In GSM five and three blocks are 325 and 195 bytes, both odd, and together an even 520.
    const std::string old_ = blocks<Coding>(5, 1);
    const std::string new_ = blocks<Coding>(3, 2);
};

using Codings = testing::Types<PCM, ADPCM, GSM>;
TYPED_TEST_SUITE(WAVCoding, Codings);

TYPED_TEST(WAVCoding, ANewFileIsCreatedByItsFirstAudio)
{
    {
        typename TypeParam::Writer writer(this->path, false);
        // Neither opening the writer nor a slice without audio may create the file.
        writer.on_data({});
        EXPECT_FALSE(std::filesystem::exists(this->host_path()));
        writer.on_data(TypeParam::slice(this->old_));
        writer.on_data(TypeParam::slice(this->new_));
        EXPECT_EQ(writer.get_data_size(), 8 * TypeParam::block_size);
    }
    EXPECT_EQ(this->content(), file_of<TypeParam>(this->old_ + this->new_));
}

TYPED_TEST(WAVCoding, OtherProgramsFilesAreReadAndContinuedWithAllTheirChunksKept)
{
    const std::string list = chunk("LIST", "odd");
    // In turn: nothing extra, a longer "fmt " chunk, and a chunk of odd size in front of the audio
    // or behind it. With empty audio the append starts at a data chunk of size 0.
    for (const Extras& extras : {Extras{}, {u16(0), "", ""}, {"", list, ""}, {"", "", list}}) {
        for (const std::string& audio : {this->old_, std::string()}) {
            this->put(file_of<TypeParam>(audio, extras));
            EXPECT_EQ(this->read_audio(), audio);
            this->write_audio(this->new_, true);
            EXPECT_EQ(without_room(this->content()),
                      file_of<TypeParam>(audio + this->new_, extras));
        }
    }
}

TYPED_TEST(WAVCoding, ChunksBehindTheAudioStayBehindItAndWholeThoughTheProgramBeKilled)
{
    const std::string tags =
        chunk("LIST", "INFO" + chunk("INAM", "A title\0"s)) + chunk("id3 ", "");
    const Extras padded{"", "", tags, true};
    // A data chunk of odd size is padded, once it is of odd size.
    for (const std::string& audio : {this->old_, this->old_.substr(TypeParam::block_size)}) {
        // In GSM the padding changes both ways: 325 bytes with a pad byte grow to 520 without one,
        // and 260 without one grow to 455 with one.
        const std::string appended = file_of<TypeParam>(audio + this->new_, padded);
        this->put(file_of<TypeParam>(audio, padded));
        EXPECT_EQ(without_room(this->write_audio(this->new_, true)), appended);
        // The comparison above saw the file before it was closed; from here on it is seen
        // afterwards.
        EXPECT_EQ(this->read_audio(), audio + this->new_);
        EXPECT_EQ(without_room(this->content()), appended);
    }
}

TYPED_TEST(WAVCoding, AKillAtAnyWriteOfAnAppendLeavesTheAudioAndTheChunksBehindItWhole)
{
    // Slices that outgrow the room more than once, and one too small to move its header.
    const int many = 150'000 / TypeParam::block_size;
    const std::vector<std::string> slices = {blocks<TypeParam>(many, 2), blocks<TypeParam>(1, 3),
                                             blocks<TypeParam>(many, 4), blocks<TypeParam>(many, 5),
                                             blocks<TypeParam>(many, 6)};
    const Extras tags{"", "",
                      chunk("LIST", "INFO" + chunk("INAM", "A title\0"s)) +
                          chunk("id3 ", std::string(100'001, 'c')) + "\0"s,
                      true};
    const std::string file = file_of<TypeParam>(this->old_, tags);
    const auto append = [this, &slices] {
        typename TypeParam::Writer writer(this->path, true);
        for (const std::string& slice : slices)
            writer.on_data(TypeParam::slice(slice));
    };

    this->put(file);
    // A run that nothing stops counts the writes, so that the loop below can kill at each of them
    // in turn. The bound of 20 keeps that loop from testing next to nothing.
    kill_point = Kill{};
    writes_so_far = 0;
    append();
    const int writes = writes_so_far;
    kill_point.reset();
    EXPECT_GT(writes, 20);

    for (int write = 1; write <= writes; ++write) {
        for (const bool halfway : {false, true}) {
            SCOPED_TRACE(testing::Message() << write << (halfway ? " halfway" : ""));
            this->put(file);
            // The child works on its own copy of the globals, so the parent's kill point stays
            // unset and its later append runs to the end.
            const pid_t child = fork();
            if (child == 0) {
                kill_point = Kill{write, halfway};
                writes_so_far = 0;
                append();
                // Reached only if the append ended without a kill, which the check of the status
                // then reports.
                _exit(1);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_EQ(WEXITSTATUS(status), 0);

            // The files are far too long to be shown where they differ.
            const std::string audio = this->read_audio();
            // How many of the new blocks survive depends on the write that was cut off, so only
            // the old audio is certain. What the reader found is the base for the next append,
            // which may neither lose nor double a block.
            EXPECT_TRUE(audio.starts_with(this->old_));
            EXPECT_NE(this->content().find(tags.behind_data), std::string::npos);
            this->write_audio(this->new_, true);
            EXPECT_TRUE(without_room(this->content()) ==
                        file_of<TypeParam>(audio + this->new_, tags));
        }
    }
}

TYPED_TEST(WAVCoding, AnAppendCountsTheBlockThatAKillLeftUncountedBeforeTheChunks)
{
    // As a writer that put a block and the chunks in one write left a file killed before it
    // counted the block: the sizes are those from before, and the chunks are at the end.
    const Extras tags{"", "", chunk("LIST", "INFO" + chunk("INAM", "A title\0"s)), true};
    for (const std::string& audio : {this->old_, this->old_.substr(TypeParam::block_size)}) {
        SCOPED_TRACE(audio.size());
        const std::string before = file_of<TypeParam>(audio, tags);
        std::string killed = file_of<TypeParam>(audio + this->new_, tags);
        // The RIFF size, the data size and the frame count go back to their values from before the
        // append. PCM has no "fact" chunk: `find` gives npos, which is not below `data`, and the
        // last step is skipped.
        killed.replace(4, 4, before.substr(4, 4));
        const size_t data = killed.find("data") + 4;
        killed.replace(data, 4, before.substr(data, 4));
        if (const size_t fact = killed.find("fact"); fact < data)
            killed.replace(fact + 8, 4, before.substr(fact + 8, 4));
        this->put(killed);
        this->write_audio(this->old_, true);
        EXPECT_EQ(without_room(this->content()),
                  file_of<TypeParam>(audio + this->new_ + this->old_, tags));
    }
}

TYPED_TEST(WAVCoding, AFullDiskLeavesTheChunksBehindTheAudioWhereTheyWere)
{
    const std::string file = file_of<TypeParam>(this->old_, {"", "", chunk("LIST", "tags")});
    this->put(file);
    {
        // Declared before the writer and so destroyed after it, which keeps the limit in force
        // while the writer closes. Three bytes are less than the smallest block, 4 bytes in PCM,
        // so not one new block fits.
        const FullDisk disk(file.size() + 3);
        typename TypeParam::Writer writer(this->path, true);
        writer.on_data(TypeParam::slice(this->new_));
        EXPECT_FALSE(writer.is_ok());
    }
    EXPECT_EQ(this->content(), file);
}

TYPED_TEST(WAVCoding, AFileThatWasNeverClosedOrCutShortHoldsItsWholeBlocks)
{
    const std::string crashed = this->write_audio(this->old_, false);
    // The file starts with one block and the append brings the other four, so both crashed files
    // hold the same audio.
    this->put(file_of<TypeParam>(this->old_.substr(0, TypeParam::block_size)));
    const std::string crashed_in_append =
        this->write_audio(this->old_.substr(TypeParam::block_size), true);
    const std::string longer = file_of<TypeParam>(this->old_ + this->new_);

    // In turn: a file not closed, the same with the start of a block behind it, that again after
    // an append, and a header that promises 8 blocks where 5 and a few bytes are left. The append
    // has to start at the last whole block, or the new blocks would be out of step.
    for (const std::string& file : {crashed, crashed + "ab", crashed_in_append + "ab",
                                    longer.substr(0, crashed.size() + 3)}) {
        this->put(file);
        EXPECT_EQ(this->read_audio(), this->old_);
        this->write_audio(this->new_, true);
        EXPECT_EQ(this->content(), longer);
    }
}

TYPED_TEST(WAVCoding, AFullDiskEndsTheFileBehindAWholeBlock)
{
    const std::string expected = file_of<TypeParam>(this->old_);
    {
        // Five of the eight blocks fit, and 3 bytes of the sixth. Those may not stay in the file,
        // and the second slice may not land behind them.
        const FullDisk disk(expected.size() + 3);
        typename TypeParam::Writer writer(this->path, false);
        writer.on_data(TypeParam::slice(this->old_ + this->new_));
        writer.on_data(TypeParam::slice(this->new_));
        EXPECT_FALSE(writer.is_ok());
    }
    EXPECT_EQ(this->content(), expected);
}

TYPED_TEST(WAVCoding, TheWriterStopsBeforeASizeOverflows)
{
    // The blocks are a hole in the file, and cost nothing.
    const std::string header = file_of<TypeParam>("");
    // PCM is bounded by the RIFF size, the others by the count of frames: ADPCM ends at 4294967295
    // / 500 = 8589934 blocks, about 2.2 GB.
    const size_t most = std::min<size_t>((UINT32_MAX - header.size()) / TypeParam::block_size,
                                         UINT32_MAX / TypeParam::block_frames);
    this->put(header);
    std::filesystem::resize_file(this->host_path(),
                                 header.size() + (most - 1) * TypeParam::block_size);
    {
        typename TypeParam::Writer writer(this->path, true);
        ASSERT_TRUE(writer.is_ok());
        // There is room for one of the three blocks. The writer takes that one before it fails,
        // and it is read back below.
        writer.on_data(TypeParam::slice(this->new_));
        EXPECT_FALSE(writer.is_ok());
    }
    EXPECT_FALSE(typename TypeParam::Writer(this->path, true).is_ok());

    typename TypeParam::Reader reader(this->path);
    EXPECT_EQ(reader.get_wav_info().riff_size + 8, std::filesystem::file_size(this->host_path()));
    reader.set_position((most - 1) * TypeParam::block_units);
    EXPECT_EQ(pull_all(reader), this->new_.substr(0, TypeParam::block_size));
}

TYPED_TEST(WAVCoding, SeeksToWholeBlocksInsideTheFile)
{
    const std::string audio = blocks<TypeParam>(4 * 8000 / TypeParam::block_frames);
    this->put(file_of<TypeParam>(audio));
    typename TypeParam::Reader reader(this->path);
    EXPECT_DOUBLE_EQ(reader.get_length_seconds(), 4);
    EXPECT_EQ(reader.get_bits_per_sample(), 16);

    // The extra 0.0001 s is 0.8 of a frame and is dropped. Positions are rounded down to a block
    // as well, in PCM from 7 to 4, and those outside the file move to its end or its start.
    reader.seek_seconds(3.0001);
    EXPECT_DOUBLE_EQ(reader.get_position_seconds(), 3);
    EXPECT_EQ(pull_all(reader), audio.substr(audio.size() * 3 / 4));
    reader.set_position(2 * TypeParam::block_units - 1);
    EXPECT_EQ(reader.get_position(), TypeParam::block_units);
    reader.seek_seconds(1e300);
    EXPECT_EQ(reader.get_position(), reader.get_length());
    reader.set_position(-100);
    EXPECT_EQ(pull_all(reader), audio);
}

TYPED_TEST(WAVCoding, TransfersAStretchToItsSinkAFewBlocksAtATime)
{
    const std::string audio = blocks<TypeParam>(2 * 8000 / TypeParam::block_frames);
    this->put(file_of<TypeParam>(audio));
    typename TypeParam::Reader reader(this->path);
    Collector<decltype(reader.get_data(1))> sink;
    connect(reader, &sink);

    EXPECT_TRUE(reader.transfer_seconds(1));
    EXPECT_EQ(sink.bytes(), audio.substr(0, audio.size() / 2));
    // Two seconds are asked for and one is left, so the result tells that the end was reached.
    EXPECT_FALSE(reader.transfer_seconds(2));
    EXPECT_EQ(sink.bytes(), audio);

    std::vector<size_t> expected;
    // Each transfer starts its batches afresh, so the short last one turns up once per second.
    for (int second = 0; second < 2; ++second) {
        for (const int batch : TypeParam::second_in_batches)
            expected.push_back(batch * TypeParam::block_size);
    }
    std::vector<size_t> sizes;
    for (const auto& slice : sink.slices())
        sizes.push_back(slice.buffer.size());
    EXPECT_EQ(sizes, expected);
}

TYPED_TEST(WAVCoding, ChunksBeforeTheAudioAreWalkedWithoutAReadForEach)
{
    // Some programs pad their files so, and one file could hold millions of them.
    constexpr int chunks = 100'000;
    std::string padding;
    for (int i = 0; i < chunks; ++i)
        padding += chunk("JUNK", "");
    this->put(file_of<TypeParam>(this->old_, {"", padding, ""}));

    const SystemReads reads;
    typename TypeParam::Reader reader(this->path);
    // The chunks take 800000 bytes, which are 13 reads of 64 KB, far below the bound of 100.
    EXPECT_LT(reads.count(), chunks / 1000);
    EXPECT_EQ(pull_all(reader), this->old_);
}

TYPED_TEST(WAVCoding, AWalkOfChunksWithoutEndGivesUpEarly)
{
    // Zeros are empty chunks, a hundred million of them; far-apart chunks cost a read each. Both
    // lie in holes of the file, and the audio behind them would be found only by a walk without
    // end.
    constexpr std::int64_t window = 64 << 10;
    // The next header lies just beyond a window that starts at the one before, so no read of that
    // size can hold both.
    constexpr std::int64_t far = window + 8;
    const struct {
        std::int64_t hole;
        std::int64_t chunk_every;
        std::int64_t reads_of_whole_walk;
    } walks[] = {{1 << 30, 0, (1 << 30) / window}, {8000 * far, far, 8000}};

    const std::string file = file_of<TypeParam>(this->old_);
    const size_t data = file.find("data");
    for (const auto& walk : walks) {
        SCOPED_TRACE(walk.chunk_every);
        this->put(file.substr(0, data));
        {
            std::fstream out(this->host_path(), std::ios::in | std::ios::out | std::ios::binary);
            // A step of 0 stands for the hole of zeros, where this loop would never end.
            for (std::int64_t at = 0; walk.chunk_every != 0 && at < walk.hole;
                 at += walk.chunk_every)
                out.seekp(data + at) << "JUNK" << u32(walk.chunk_every - 8);
            out.seekp(data + walk.hole) << file.substr(data);
        }

        const SystemReads reads;
        EXPECT_FALSE(typename TypeParam::Reader(this->path).is_ok());
        // The whole walks would take 16384 and 8000 reads, so the reader has to give up before
        // 8192 and 4000.
        EXPECT_LT(reads.count(), walk.reads_of_whole_walk / 2);
    }
}

class WAVFile : public ScratchFile {
protected:
    /// Pulls as much as there is at once from a file whose `count` blocks are a hole.
    template <typename Coding>
    void expect_bounded_pulls(const std::string& header, size_t block_size, size_t count) const
    {
        // The header counts no audio at all. The blocks come from making the file longer, and read
        // as zeros.
        put(header);
        std::filesystem::resize_file(host_path(), header.size() + block_size * count);
        typename Coding::Reader reader(path);
        size_t pulled = 0;
        for (auto slice = reader.get_data(INT_MAX); !slice.buffer.empty();
             slice = reader.get_data(INT_MAX)) {
            EXPECT_LE(slice.buffer.size(), FileReaderWAV::most_bytes_per_read);
            pulled += slice.buffer.size();
        }
        EXPECT_EQ(pulled, block_size * count);
    }

    template <typename Coding>
    void expect_no_append(const std::string& file) const
    {
        // The file stays on the disk afterwards, and `expect_refused` goes on to open it with a
        // reader.
        put(file);
        {
            typename Coding::Writer writer(path, true);
            EXPECT_FALSE(writer.is_ok());
            writer.on_data(Coding::slice(blocks<Coding>(1)));
        }
        EXPECT_EQ(content(), file);
    }

    /// Each change is an offset and the bytes to put there.
    template <typename Coding>
    void expect_refused(std::vector<std::pair<size_t, std::string>> changes) const
    {
        const std::string file = file_of<Coding>(blocks<Coding>(2), {"", chunk("LIST", ""), ""});
        const size_t list_size = file.find("LIST") + 4;
        // The last of these sizes and the 8 bytes of the chunk's header add up to 2^32. In 32 bits
        // that is 0, and a walk would stay at the same chunk forever.
        changes.insert(changes.end(), {{0, "RIFX"},
                                       {12, "JUNK"},
                                       {16, u32(UINT32_MAX)},
                                       {20, u16(3)},
                                       {22, u16(0)},
                                       {24, u32(UINT32_MAX)},
                                       {32, u16(0)},
                                       {list_size, u32(UINT32_MAX - 7)}});
        for (const auto& [offset, bytes] : changes) {
            SCOPED_TRACE(offset);
            expect_no_append<Coding>(with(file, offset, bytes));
            typename Coding::Reader reader(path);
            EXPECT_FALSE(reader.is_ok());
            EXPECT_TRUE(reader.at_end());
            EXPECT_EQ(pull_all(reader), "");
        }
    }
};

TEST_F(WAVFile, APullTakesABoundedNumberOfBytesHoweverLargeTheBlocksOrTheAsk)
{
    constexpr size_t widest = UINT16_MAX;
    // Channels, bytes per frame and bits have to agree: 65535 channels of 8 bits make frames of
    // 65535 bytes.
    const std::string frames_of_65535_channels =
        with(with(with(file_of<PCM>(""), 22, u16(widest)), 32, u16(widest)), 34, u16(8));
    expect_bounded_pulls<PCM>(frames_of_65535_channels, widest, 64);

    // The count of frames is raised as well, since it would otherwise end playing before the
    // blocks do.
    const std::string adpcm_of_widest_blocks =
        with(with(file_of<ADPCM>(""), 32, u16(widest)), 78, u32(UINT32_MAX));
    expect_bounded_pulls<ADPCM>(adpcm_of_widest_blocks, widest, 64);

    const std::string many_gsm_blocks = with(file_of<GSM>(""), 48, u32(UINT32_MAX));
    expect_bounded_pulls<GSM>(many_gsm_blocks, 65, 2 * FileReaderWAV::most_bytes_per_read / 65);
}

TEST_F(WAVFile, AHeaderThatMakesNoSenseIsRefusedAndLeftAlone)
{
    // Two channels of 16 bits make frames of 4 bytes, so neither 3 nor 8 agrees with the other
    // fields.
    expect_refused<PCM>({{34, u16(0)}, {32, u16(3)}, {32, u16(8)}});
    expect_refused<ADPCM>(
        {{22, u16(3)}, {32, u16(6)}, {34, u16(3)}, {38, u16(0)}, {40, u16(6)}, {70, "fict"}});
    expect_refused<GSM>({{22, u16(2)}, {24, u32(16000)}, {32, u16(33)}, {38, u16(160)}});
}

TEST_F(WAVFile, AFileWithMoreBehindItsAudioThanChunksToKeepIsNotContinued)
{
    const std::string audio = blocks<PCM>(100);
    const std::string cut_short = chunk("LIST", "tags").substr(0, 10);
    // The first file claims 40 of its 400 bytes of audio, and what follows them is no chunk. The
    // second ends in a chunk that promises 4 bytes and has 2. Both can still be played.
    for (const std::string& file :
         {with(file_of<PCM>(audio), 40, u32(40)), file_of<PCM>(audio, {"", "", cut_short})}) {
        expect_no_append<PCM>(file);
        EXPECT_TRUE(FileReaderWAVPCM(path).is_ok());
    }

    // Sizes that wrapped around, in a file beyond what they can tell of.
    const std::string header = with(file_of<PCM>(""), 40, u32(1000));
    // Cut to 32 bits this is 1000, the very data size that the header tells.
    const std::uintmax_t huge = (std::uintmax_t{1} << 32) + 1000;
    put(header);
    std::filesystem::resize_file(host_path(), huge);
    {
        FileWriterWAVPCM writer(path, true);
        EXPECT_FALSE(writer.is_ok());
        writer.on_data(PCM::slice(blocks<PCM>(1)));
    }
    EXPECT_EQ(std::filesystem::file_size(host_path()), huge);
    std::string start(header.size(), '\0');
    std::ifstream(host_path(), std::ios::binary).read(start.data(), std::ssize(start));
    EXPECT_EQ(start, header);
}

TEST_F(WAVFile, ChunksBehindTheAudioAreKeptUpToTheirBound)
{
    // A cover of that size lies in a hole of the file, and costs nothing until it is copied.
    const std::string file = file_of<PCM>(blocks<PCM>(100));
    constexpr std::int64_t most = FileWriterWAVPCM::most_bytes_behind;
    for (const std::int64_t size : {most, most + 1}) {
        SCOPED_TRACE(size);
        put(file + "id3 " + u32(size - 8));
        std::filesystem::resize_file(host_path(), file.size() + size);
        // The bound includes the 8 bytes of the chunk's header. The writer gets no audio, so the
        // file has to keep its size whether it was accepted or not.
        EXPECT_EQ(FileWriterWAVPCM(path, true).is_ok(), size == most);
        EXPECT_EQ(std::filesystem::file_size(host_path()), file.size() + size);
    }
}

TEST_F(WAVFile, AFileAsLargeAsItsHeaderCanTellIsContinuedNoFurther)
{
    // The audio is a hole. Its last block ends where one more would overflow the RIFF size.
    const std::string header = file_of<PCM>("");
    const std::int64_t most = (WAVInfo::largest_size - std::ssize(header)) / PCM::block_size;
    const std::int64_t last = std::ssize(header) + most * PCM::block_size;
    for (const std::int64_t end :
         {last - 1, last, WAVInfo::largest_file, WAVInfo::largest_file + 1}) {
        SCOPED_TRACE(end);
        put(header);
        std::filesystem::resize_file(host_path(), end);
        // At `last - 1` the final block lacks a byte, so one more whole block still has its place.
        // From `last` on there is none.
        EXPECT_EQ(FileWriterWAVPCM(path, true).is_ok(), end < last);
        EXPECT_EQ(FileReaderWAVPCM(path).get_length(),
                  std::min((end - std::ssize(header)) / PCM::block_size, most) * PCM::block_size);
    }
}

TEST_F(WAVFile, ItsPositionIsToldWhileAReadIsUnderWay)
{
    // The display asks at every tick. A reader that waited for the read would hang here.
    const std::string audio = blocks<PCM>(1000);
    put(file_of<PCM>(audio));
    FileReaderWAVPCM reader(path);
    reader.set_position(400);

    // Set only after the reader was made: if its constructor read the header now, this thread
    // would wait for itself.
    reads_wait = true;
    std::thread pull([&reader] { reader.get_data(INT_MAX); });
    // Makes sure that the read has begun, as the answers below would prove nothing before it.
    waiting_reads.wait(0);
    EXPECT_EQ(reader.get_position(), 400);
    EXPECT_FALSE(reader.at_end());
    reads_wait = false;
    reads_wait.notify_all();
    pull.join();
    // The pull took the 3600 bytes that were left, and the position moved only once they had been
    // read.
    EXPECT_EQ(reader.get_position(), std::ssize(audio));
}

TEST_F(WAVFile, ItsWriterTellsWhatItHoldsWhileAWriteIsUnderWay)
{
    // The display asks at every tick; the write may be a copy of a cover of many MB. A writer that
    // waited for it would hang here.
    const std::string audio = blocks<PCM>(100);
    put(file_of<PCM>(audio, {"", "", chunk("id3 ", std::string(1000, 'c'))}));
    FileWriterWAVPCM writer(path, true);
    writes_wait = true;
    std::thread write([&writer] { writer.on_data(PCM::slice(blocks<PCM>(100))); });
    waiting_writes.wait(0);
    // Still the 400 bytes from before the append: new blocks count only once they are written.
    EXPECT_EQ(writer.get_data_size(), std::ssize(audio));
    EXPECT_TRUE(writer.is_ok());
    EXPECT_EQ(writer.get_bitrate(), 8000 * 4 * 8);
    writes_wait = false;
    writes_wait.notify_all();
    write.join();
    EXPECT_EQ(writer.get_data_size(), 2 * std::ssize(audio));
}

TEST_F(WAVFile, AFileWhoseHeaderWouldMisdescribeOurBlocksIsNotContinued)
{
    // Our blocks have 500 frames and a first coefficient of 256. A header that says 400 or 255
    // would have them decoded wrongly.
    expect_no_append<ADPCM>(with(file_of<ADPCM>(blocks<ADPCM>(4)), 38, u16(400)));
    expect_no_append<ADPCM>(with(file_of<ADPCM>(blocks<ADPCM>(4)), 42, u16(255)));
}

TEST_F(WAVFile, TheCountOfFramesEndsPlayingButNeverHidesAppendedAudio)
{
    const std::string audio = blocks<GSM>(3);
    // A count of 740 frames covers two blocks and part of a third, so playing ends after 2.
    put(with(file_of<GSM>(audio), 48, u32(2 * 320 + 100)));
    EXPECT_EQ(FileReaderWAVGSM(path).get_length(), 2);

    // The new blocks go behind all three old ones, not behind the two that play, and the count
    // becomes 6 * 320 = 1920. The writer is a temporary, so the file is closed when the statement
    // ends.
    FileWriterWAVGSM(path, true).on_data(GSM::slice(audio));
    EXPECT_EQ(content(), file_of<GSM>(audio + audio));
}

TEST_F(WAVFile, SlicesOfAnotherFormatAreIgnored)
{
    const std::string frames = blocks<PCM>(4);
    {
        FileWriterWAVPCM writer(path, false);
        EXPECT_EQ(writer.get_bitrate(), 0);
        writer.on_data(PCM::slice(frames));
        // A slice of another format is dropped without making the writer fail, so later slices can
        // still be written.
        writer.on_data({buffer_of(frames), mono(8000)});
        EXPECT_TRUE(writer.is_ok());
        EXPECT_EQ(writer.get_bitrate(), 256'000);
    }
    EXPECT_EQ(content(), file_of<PCM>(frames));

    const std::string file = file_of<ADPCM>(blocks<ADPCM>(1));
    put(file);
    // These 512 bytes would pass for two blocks of 256 by their size alone, but the slice calls
    // them one block of 512.
    FileWriterWAVADPCM(path, true).on_data({buffer_of(blocks<ADPCM>(2)), {1, 4, 8000}, 512});
    EXPECT_EQ(content(), file);
}

TEST_F(WAVFile, AFileThatShrinksWhileItIsReadEndsBehindAWholeBlock)
{
    put(file_of<GSM>(blocks<GSM>(3)));
    FileReaderWAVGSM reader(path);
    // Behind the header of 60 bytes this leaves one block of 65 and 35 bytes of the next, which
    // may not be handed out.
    std::filesystem::resize_file(host_path(), 60 + 100);
    EXPECT_EQ(pull_all(reader), blocks<GSM>(1));
}

} // namespace
