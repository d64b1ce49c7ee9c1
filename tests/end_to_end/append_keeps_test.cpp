#include "support/quillory.h"
#include "support/wav_bytes.h"

#include <fstream>

namespace {

namespace fs = std::filesystem;
using namespace test;

std::string chunk(const std::string& code, const std::string& content)
{
    return code + little_endian(content.size(), 4) + content;
}

/// A RIFF size that counts `extra` bytes more.
std::string grown_by(std::string file, size_t extra)
{
    return file.replace(4, 4, little_endian(file.size() + extra - 8, 4));
}

/// How a program of others reads the file: its count of frames, then each tag of its "LIST" chunk.
std::string as_others_read(const fs::path& file)
{
    const Outcome outcome = run({"python3", "-c", R"(
import struct, sys, wave
print(wave.open(sys.argv[1]).getnframes())
def chunks(data, at):
    while at + 8 <= len(data):
        code, size = struct.unpack_from('<4sI', data, at)
        yield code, data[at + 8:at + 8 + size]
        at += 8 + size + size % 2
for code, content in chunks(open(sys.argv[1], 'rb').read(), 12):
    if code == b'LIST':
        for tag, text in chunks(content, 4):
            print(tag.decode(), text.rstrip(b'\0').decode())
)",
                                 file.string()});
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    return outcome.output;
}

size_t size_at(const std::string& file, size_t offset)
{
    size_t size = 0;
    for (size_t i = offset + 4; i-- > offset;)
        size = size << 8 | static_cast<unsigned char>(file.at(i));
    return size;
}

/// The RIFF size, which counts the whole file.
size_t riff_size(const std::string& file)
{
    return size_at(file, 4);
}

class AppendKeeps : public testing::Test {
protected:
    AppendKeeps() { app.set_microphone(noise(8000, 30, 8000, 2)); }

    /// Appends to the selected recording until its header counts more audio, and leaves the
    /// program to `end`. The file grows before that, by room for the audio.
    template <typename End>
    void append(const fs::path& file, End end)
    {
        constexpr size_t data_size_offset = 40;
        const size_t audio = size_at(read_file(file), data_size_offset);
        app.start();
        app.choose_for_selected("Append");
        app.await("more audio", [&] { return size_at(read_file(file), data_size_offset) > audio; });
        end();
    }

    /// An append is refused, and the file keeps what it was, whatever that is.
    void expect_no_append(const fs::path& file)
    {
        const auto size = fs::file_size(file);
        const auto changed = fs::last_write_time(file);
        app.start();
        app.choose_for_selected("Append");
        EXPECT_TRUE(app.shows("Menu"));
        EXPECT_EQ(fs::file_size(file), size);
        EXPECT_EQ(fs::last_write_time(file), changed);
        app.exit();
    }

    Quillory app;
    const Sound old_ = noise(8000, 1);
    /// With a cover as large as those that programs of others tag a recording with.
    const std::string tags_ = chunk("LIST", "INFO" + chunk("INAM", std::string("A title\0", 8)) +
                                                chunk("IART", std::string("An artist", 10))) +
                              chunk("id3 ", std::string(200'000, 'c'));
};

TEST_F(AppendKeeps, TheTagsBehindTheAudioOfAWavFile)
{
    const fs::path file = app.recording("a.wav");
    const std::string old_file = wav_file(old_);
    write_file(file, grown_by(old_file, tags_.size()) + tags_);
    const std::string tags_read = "INAM A title\nIART An artist\n";
    ASSERT_EQ(as_others_read(file), std::to_string(old_.samples.size()) + "\n" + tags_read);

    // Killed while it records, then continued and stopped.
    append(file, [this] { app.kill(); });
    for (const bool is_stopped : {false, true}) {
        SCOPED_TRACE(is_stopped);
        const std::string read = as_others_read(file);
        EXPECT_TRUE(read.ends_with("\n" + tags_read)) << read;
        const size_t frames = std::stoul(read);
        EXPECT_GT(frames, old_.samples.size());

        // Room for the audio to grow into may lie between it and the tags.
        const std::string bytes = read_file(file);
        EXPECT_EQ(riff_size(bytes), bytes.size() - 8);
        EXPECT_GE(bytes.size(),
                  old_file.size() + (frames - old_.samples.size()) * 2 + tags_.size());
        const size_t audio = old_file.find("data") + 8;
        EXPECT_TRUE(bytes.substr(audio, old_file.size() - audio) == old_file.substr(audio));
        EXPECT_TRUE(bytes.ends_with(tags_));
        if (!is_stopped)
            append(file, [this] { app.choose("Stop"); });
    }
}

TEST_F(AppendKeeps, AWavFileWhoseDataSizeSaysLessThanTheAudioThatFollows)
{
    const fs::path file = app.recording("a.wav");
    std::string said_less = wav_file(old_);
    said_less.replace(4, 4, little_endian(1036, 4));
    said_less.replace(40, 4, little_endian(1000, 4));
    write_file(file, said_less);
    expect_no_append(file);
    EXPECT_TRUE(read_file(file) == said_less);
}

TEST_F(AppendKeeps, AWavFileLargerThanItsSizesCanTell)
{
    // Sizes that have wrapped around, as a program of others writes them for a recording of days.
    const fs::path file = app.recording("a.wav");
    const std::uintmax_t size = (std::uintmax_t{1} << 32) + 500'000'000;
    std::string header = wav_file(noise(8000, 0));
    header.replace(4, 4, little_endian((size - 8) % (std::uintmax_t{1} << 32), 4));
    header.replace(40, 4, little_endian((size - 44) % (std::uintmax_t{1} << 32), 4));
    write_file(file, header);
    fs::resize_file(file, size);
    expect_no_append(file);
    std::string start(header.size(), '\0');
    std::ifstream(file, std::ios::binary).read(start.data(), std::ssize(start));
    EXPECT_EQ(start, header);
}

} // namespace
