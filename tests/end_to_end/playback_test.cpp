#include "support/ogg_page.h"
#include "support/quillory.h"
#include "support/wav_bytes.h"

namespace {

namespace fs = std::filesystem;
using namespace test;
using testing::AllOf;
using testing::Gt;
using testing::Lt;

class Playback : public OnBothEditions {
protected:
    /// Starts the program and plays the first recording. Gives the speaker's file.
    fs::path play_first()
    {
        app.start();
        app.choose_for_selected("Play");
        return await_stream(1);
    }

    /// Waits until the speaker's stream of this number has sound in it.
    fs::path await_stream(size_t number)
    {
        app.await("the speaker", [&] {
            return app.played().size() >= number &&
                   samples_so_far(app.played()[number - 1]).size() > 1000;
        });
        return app.played()[number - 1];
    }

    /// Outlasts any test.
    const Sound long_sound = noise(22050, 100);
};
INSTANTIATE_TEST_SUITE_P(, Playback, both_editions, model_name);

TEST_P(Playback, AFileIsHeardSampleForSampleAndThenTheListReturns)
{
    // With this length, the places where the reader rests come back a sample short from the
    // position bar, so that a seek to where the bar stands would be heard.
    const Sound sound = noise(44100, 110'130 / 44100.0);
    app.add_recording("a.wav", sound);
    const fs::path heard = play_first();
    app.await_list();
    EXPECT_TRUE(read_sound(heard).samples == sound.samples);
    EXPECT_EQ(app.played().size(), 1U);
}

TEST_P(Playback, APauseLosesNothing)
{
    app.add_recording("a.wav", long_sound);
    const fs::path heard = play_first();
    EXPECT_TRUE(app.shows("22kHz 16bit 352kbps"));
    app.choose("Pause");
    app.await("silence", [&] {
        const auto size = fs::file_size(heard);
        let_pass(0.4);
        return fs::file_size(heard) == size;
    });
    app.choose("Resume");
    app.await_growth(heard, 20'000);
    app.choose("Stop");

    EXPECT_TRUE(app.shows("Menu"));
    const auto stretches = stretches_of(long_sound, samples_so_far(heard));
    ASSERT_EQ(stretches.size(), 1U);
    EXPECT_EQ(stretches[0].begin, 0);
}

TEST_P(Playback, TheVolumeIsTheSavedOneAndFollowsTheKeys)
{
    app.add_recording("a.wav", long_sound);
    app.write_settings({{"Volume", "0.25"}});
    const fs::path heard = play_first();
    const auto await_peak = [&](int peak) {
        app.await("a peak of " + std::to_string(peak), [&] {
            const auto samples = samples_so_far(heard);
            return std::abs(peak_of(std::span(samples).last(1000)) - peak) <= peak / 50;
        });
    };
    EXPECT_NEAR(peak_of(samples_so_far(heard)), 2000, 40);

    app.press("right", 5);
    await_peak(4000);
    EXPECT_TRUE(app.shows("Volume"));
    app.press("left", 10);
    await_peak(0);
    const platform::Rect label = app.await("Muted");

    // The slider fills the rest of that row.
    app.tap({app.screen().pixels().size().width * 3 / 4, label.top + label.height() / 2});
    app.choose("Stop");
    EXPECT_NEAR(std::stod(app.setting("Volume")), 0.65, 0.3);
}

TEST_P(Playback, SeeksByATwentiethEachWay)
{
    app.add_recording("a.wav", long_sound);
    const fs::path heard = play_first();
    const auto await_jump = [&](size_t number) {
        std::vector<Stretch> stretches;
        app.await("a jump", [&] {
            stretches = stretches_of(long_sound, samples_so_far(heard));
            return stretches.size() > number;
        });
        return stretches[number].begin - stretches[number - 1].end;
    };
    app.press("up");

    // A step starts from where the bar stood, which is behind the player by as much as the last
    // tick was late.
    app.press("right");
    EXPECT_THAT(await_jump(1), AllOf(Gt(0), Lt(5.01)));
    app.press("left");
    EXPECT_THAT(await_jump(2), AllOf(Gt(-10), Lt(-4.99)));
}

TEST_P(Playback, StepsThroughTheListAndStopsAtItsEnds)
{
    const Sound second = noise(8000, 100, 8000, 2);
    app.add_recording("a.wav", long_sound);
    app.add_recording("b.wav", second);
    const auto expect_from_start = [this](size_t stream, const Sound& sound) {
        const auto samples = samples_so_far(await_stream(stream));
        EXPECT_TRUE(std::equal(samples.begin(), samples.end(), sound.samples.begin())) << stream;
    };
    play_first();
    app.press("up", 2);

    app.press("right");
    expect_from_start(2, second);
    app.choose("Pause");
    app.press("left");
    expect_from_start(3, long_sound);
    EXPECT_TRUE(app.shows("Pause"));
    app.press("left");
    EXPECT_TRUE(app.shows("Menu"));

    app.press("down");
    app.choose_for_selected("Play");
    expect_from_start(4, second);
    app.press("up", 2);
    app.press("right");
    EXPECT_TRUE(app.shows("Menu"));
}

TEST_P(Playback, AFileWithNothingToHearReturnsToTheList)
{
    write_file(app.recording("a.mp3"), "");
    write_file(app.recording("b.wav"), "This is no sound.");
    app.add_recording("c.wav", noise(8000, 0));
    app.start();
    for (int row = 0; row < 3; ++row) {
        app.choose_for_selected("Play");
        EXPECT_TRUE(app.shows("Menu")) << row;
        app.press("down");
    }
}

TEST_P(Playback, ARecordingEndsItAndLeavesOnlyTheRecordPanel)
{
    app.add_recording("a.wav", long_sound);
    const fs::path heard = play_first();
    app.start_again("record");
    EXPECT_EQ(app.recordings().size(), 2U);
    const auto size = fs::file_size(heard);

    // The record panel may cover the other one, but the focus would still find its way there.
    for (int i = 0; i < 4; ++i) {
        app.press("down");
        app.press("left");
        EXPECT_FALSE(app.shows("Volume"));
    }
    app.choose("Stop");
    EXPECT_EQ(app.setting("Volume"), "1.000000");
    EXPECT_EQ(fs::file_size(heard), size);
}

} // namespace

namespace {

/// Gives every page the checksum that fits what it holds, and marks each packet after the three
/// headers as something other than audio: a decoder skips all of them, while the file still opens
/// and its last page still gives its length.
std::string with_broken_audio(std::string file)
{
    constexpr size_t flags = 5;
    constexpr size_t segment_count = 26;
    constexpr size_t segment_table = 27;
    constexpr int continued = 1;
    constexpr int header_packets = 3;
    constexpr size_t longest_segment = 255;
    const auto byte_at = [&](size_t at) { return static_cast<unsigned char>(file.at(at)); };

    int packet = 0;
    for (size_t page = 0; page < file.size();) {
        const size_t table_end = segment_table + page + byte_at(page + segment_count);
        size_t body = table_end;
        bool is_packet_start = (byte_at(page + flags) & continued) == 0;
        for (size_t segment = page + segment_table; segment < table_end; ++segment) {
            // The first bit of a packet tells a header (1) from audio (0).
            if (is_packet_start && packet++ >= header_packets)
                file.at(body) = static_cast<char>(byte_at(body) | 1);
            is_packet_start = byte_at(segment) < longest_segment;
            body += byte_at(segment);
        }

        seal_ogg_page(std::as_writable_bytes(std::span(file).subspan(page, body - page)));
        page = body;
    }
    return file;
}

TEST_P(Playback, AFileWhoseAudioDecodesToNothingEndsByItself)
{
    const fs::path file = app.recording("a.ogg");
    ASSERT_EQ(
        run({"oggenc", "--quiet", source_path("tests/data/speech-22050.wav"), "-o", file}).status,
        0);
    write_file(file, with_broken_audio(read_file(file)));
    const fs::path decoded = app.device().outside("a.raw");
    ASSERT_EQ(run({"oggdec", "--quiet", "--raw", file, "-o", decoded}).status, 0);
    ASSERT_EQ(fs::file_size(decoded), 0U);

    app.start();
    app.choose_for_selected("Play");
    app.await_list();
    EXPECT_TRUE(app.played().empty());
}

TEST_P(Playback, MillionsOfTinyChunksOrPacketsBeforeTheAudioAreWalkedPast)
{
    using namespace std::literals;
    const Sound sound = noise(44100, 1);
    std::string wav = wav_file(sound);
    wav.insert(36, repeated("JUNK\0\0\0\0"sv, (16 << 20) / 8));
    write_file(app.recording("a.wav"), wav.replace(4, 4, little_endian(wav.size() - 8, 4)));

    // Another decoder's output is what the program must be heard to play.
    const std::string source = app.device().outside("source.wav");
    const std::string coded = app.device().outside("coded.mpc");
    const std::string expected = app.device().outside("expected.wav");
    write_file(source, wav_file(sound));
    ASSERT_EQ(run({"mpcenc", "--silent", source, coded}).status, 0);
    ASSERT_EQ(run({"mpcdec", coded, expected}).status, 0);
    std::string mpc = read_file(coded);
    const size_t behind_stream_header = 4 + mpc.at(6); // A size below 128 is one byte.
    mpc.insert(behind_stream_header, repeated("ZZ\x03"sv, (6 << 20) / 3));
    write_file(app.recording("b.mpc"), mpc);

    const fs::path first = play_first();
    app.await_list();
    EXPECT_TRUE(read_sound(first).samples == sound.samples);
    app.press("down");
    app.choose_for_selected("Play");
    const fs::path heard = await_stream(2);
    app.await_list();
    const auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
    const auto samples = read_sound(heard).samples;
    const auto decoded = read_sound(expected).samples;
    EXPECT_TRUE(std::equal(samples.begin(), samples.end(), decoded.begin(), decoded.end(), near));
}

} // namespace
