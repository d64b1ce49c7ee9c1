#include "platform/memory/memory.h"
#include "platform/sound/play_sound.h"
#include "platform/sound/wave_in.h"
#include "platform/sound/wave_out.h"
#include "support/scratch_device.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <array>
#include <fstream>

using namespace platform;
using namespace test;
using testing::HasSubstr;

namespace {

constexpr WaveFormat speech_format{1, 16, 22050};
constexpr size_t header_size = 44;

std::string speech_file(int sample_rate)
{
    return source_path("tests/data/speech-" + std::to_string(sample_rate) + ".wav");
}

std::string speech(size_t size, int sample_rate = 22050)
{
    const std::string file = read_file(speech_file(sample_rate));
    return file.substr(file.find("data") + 8, size);
}

std::int32_t sample_at(const std::string& bytes, size_t index, size_t size)
{
    return load_sample(std::as_bytes(std::span(bytes)).subspan(index * size, size));
}

class SoundTest : public testing::Test {
protected:
    /// The first `size` bytes that the microphone hears.
    std::string record(const WaveFormat& format, size_t size)
    {
        WaveHeader header{std::vector<std::byte>(size)};
        const WaveInHandle input = waveInOpen(format, messages);
        if (!input)
            return {};
        waveInAddBuffer(*input, header);
        EXPECT_TRUE(waveInStart(*input));
        EXPECT_EQ(messages.get({.id = MessageId::WaveInData})->pointer<WaveHeader>(), &header);
        return {reinterpret_cast<const char*>(header.buffer.data()), header.length};
    }

    /// Plays `bytes` as one buffer, and waits for it to come back.
    bool play(WaveOut& output, const std::string& bytes)
    {
        WaveHeader header{std::vector<std::byte>(bytes.size())};
        header.append(std::as_bytes(std::span(bytes)));
        return waveOutWrite(output, header) && messages.get({.id = MessageId::WaveOutDone});
    }

    /// ALSA's own stand-in for a card, which reads and writes raw files as fast as it is asked to.
    void use_alsa_files(const std::string& input, const std::string& output)
    {
        const auto config = device.outside("alsa.conf");
        write_file(config, "pcm.files { type file slave.pcm { type null } format raw file \"" +
                               output + "\" infile \"" + input + "\" }");
        device.set("ALSA_CONFIG_PATH", config);
        device.set("QUILLORY_MIC", "alsa:files");
        device.set("QUILLORY_SPEAKER", "alsa:files");
    }

    ScratchDevice device;
    MessageQueue messages;
};

TEST_F(SoundTest, TheMicrophoneFileIsHeardInRealTimeFromItsStartAndThenSilence)
{
    const std::string file = read_file(speech_file(22050));
    const size_t start = file.find("data") + 8;
    write_file(device.outside("short.wav"), file.substr(0, start + 3000));
    device.set("QUILLORY_MIC", "file:" + device.outside("short.wav").string());

    const auto before = std::chrono::steady_clock::now();
    for (int take = 0; take < 2; ++take) {
        const std::string heard = record(speech_format, 4410);
        ASSERT_EQ(heard.size(), 4410U);
        EXPECT_TRUE(heard.substr(0, 3000) == speech(3000));
        // The silence of a quiet room, which goes on being recorded, not the zeros of a muted
        // microphone, which the recorder stops writing.
        for (size_t sample = 1500; sample < 2205; ++sample)
            ASSERT_EQ(std::abs(sample_at(heard, sample, 2)), 1 << 16) << sample;
    }
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(200));
}

TEST_F(SoundTest, APipeOrAFileOfEmptyChunksIsNoMicrophoneAndHoldsNothingUp)
{
    ASSERT_EQ(mkfifo(device.outside("pipe.wav").c_str(), 0600), 0);
    device.set("QUILLORY_MIC", "file:" + device.outside("pipe.wav").string());
    MessageQueue ignored;
    EXPECT_FALSE(waveInOpen(speech_format, ignored));

    // A real file padded with empty chunks: 128 MiB of them are within the walk's reach, as in
    // the program's own reader, and 168 MiB beyond it.
    const std::string file = read_file(speech_file(22050));
    const size_t data = file.find("data");
    const auto pad = [&](int mebibytes) {
        std::string chunks;
        for (int chunk = 0; chunk < (1 << 17); ++chunk)
            chunks.append("JUNK\0\0\0\0", 8);
        std::ofstream padded(device.outside("padded.wav"), std::ios::binary);
        padded << file.substr(0, data);
        for (int mebibyte = 0; mebibyte < mebibytes; ++mebibyte)
            padded << chunks;
        padded << file.substr(data);
    };
    device.set("QUILLORY_MIC", "file:" + device.outside("padded.wav").string());
    pad(128);
    EXPECT_TRUE(waveInOpen(speech_format, ignored));
    pad(168);
    EXPECT_FALSE(waveInOpen(speech_format, ignored));
}

TEST_F(SoundTest, TheMicrophoneFileIsConvertedToTheFormatAskedFor)
{
    device.set("QUILLORY_MIC", "file:" + speech_file(22050));
    const std::string original = speech(30'000);
    const std::string wide = record({2, 16, 44100}, 4 * 26'000);
    const std::string narrow = record({1, 8, 11025}, 6500);
    ASSERT_NE(narrow, std::string(6500, '\x80'));

    for (size_t i = 0; i < 13'000; i += 2) {
        const double here = sample_at(original, i, 2);
        const double halfway = (here + sample_at(original, i + 1, 2)) / 2;
        ASSERT_EQ(sample_at(wide, 4 * i, 2), here);
        ASSERT_NEAR(sample_at(wide, 4 * i + 3, 2), halfway, 1 << 16);
        ASSERT_NEAR(sample_at(narrow, i / 2, 1), here, 1 << 24);
    }
}

TEST_F(SoundTest, EachBeepIsPlayedWholeIntoTheNextFreeFile)
{
    const std::string file = read_file(speech_file(22050));
    write_file(device.path("Windows/Beep.wav"), file.substr(0, file.find("data") + 8 + 5000));
    write_file(device.outside("out/001.wav"), "from an earlier run");
    device.set("QUILLORY_SPEAKER", "dir:" + device.outside("out").string());

    EXPECT_FALSE(sndPlaySound(u"\\Windows\\missing.wav"));
    EXPECT_TRUE(sndPlaySound(u"\\windows\\beep.wav"));
    EXPECT_EQ(read_file(device.outside("out/001.wav")), "from an earlier run");
    EXPECT_TRUE(read_file(device.outside("out/002.wav")).substr(header_size) == speech(5000));
}

TEST_F(SoundTest, ResetReturnsEveryBufferInOrderEvenWhilePaused)
{
    std::array<WaveHeader, 3> headers;
    WaveOutHandle output = waveOutOpen(speech_format, messages);
    waveOutPause(*output);
    for (WaveHeader& header : headers) {
        header.buffer.resize(header.length = 2);
        ASSERT_TRUE(waveOutWrite(*output, header));
    }
    waveOutReset(*output);
    output.reset();

    EXPECT_EQ(messages.get()->id, MessageId::WaveOutOpen);
    for (WaveHeader& header : headers)
        EXPECT_EQ(messages.get()->pointer<WaveHeader>(), &header);
    EXPECT_EQ(messages.get()->id, MessageId::WaveOutClose);
}

TEST_F(SoundTest, AlsaCapturesSampleForSample)
{
    write_file(device.outside("in.raw"), speech(120'000));
    use_alsa_files(device.outside("in.raw"), "/dev/null");
    EXPECT_TRUE(record(speech_format, 100'000) == speech(100'000));
}

TEST_F(SoundTest, AlsaPlaysSampleForSampleAcrossAPauseAndAppliesTheVolume)
{
    use_alsa_files("/dev/null", device.outside("out.raw"));
    WaveOutHandle output = waveOutOpen(speech_format, messages);
    ASSERT_TRUE(output);
    ASSERT_TRUE(play(*output, speech(50'000)));
    waveOutPause(*output);
    waveOutRestart(*output);
    waveOutSetVolume(*output, 0);
    ASSERT_TRUE(play(*output, "loud"));
    output.reset();
    EXPECT_TRUE(read_file(device.outside("out.raw")) == speech(50'000) + std::string(4, '\0'));
}

TEST_F(SoundTest, AnAlsaDeviceThatBreaksEndsTheStream)
{
    // The file plugin fails a transfer when it can't write its copy.
    use_alsa_files("/dev/zero", "/dev/full");
    const WaveOutHandle output = waveOutOpen(speech_format, messages);
    ASSERT_TRUE(output);
    EXPECT_TRUE(eventually([&] { return !play(*output, speech(50'000)); }));

    const WaveInHandle input = waveInOpen(speech_format, messages);
    ASSERT_TRUE(input && waveInStart(*input));
    EXPECT_TRUE(
        eventually([&] { return messages.peek({.id = MessageId::WaveInClose}).has_value(); }));
    EXPECT_FALSE(waveInStart(*input));
}

TEST_F(SoundTest, ADeviceThatWillNotOpenSaysWhyInOneLine)
{
    device.set("QUILLORY_SPEAKER", "alsa:no_such_card");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(waveOutOpen(speech_format, messages));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_THAT(said, HasSubstr("can't open the speaker \"no_such_card\""));
    EXPECT_EQ(std::ranges::count(said, '\n'), 1);

    write_file(device.outside("text.wav"), "RIFF....WAVEnot really");
    device.set("QUILLORY_MIC", "file:" + device.outside("text.wav").string());
    EXPECT_FALSE(waveInOpen(speech_format, messages));
    EXPECT_FALSE(messages.peek());
}

TEST(Memory, IsReportedInBytes)
{
    const auto total = std::uint64_t(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGESIZE);
    EXPECT_GT(available_physical_memory(), total / 1024);
    EXPECT_LE(available_physical_memory(), total);
}

} // namespace
