// The program is ended from outside in the middle of a recording.

#include "support/quillory.h"
#include "support/x_server.h"

#include <csignal>

namespace {

namespace fs = std::filesystem;
using namespace test;
using testing::IsSupersetOf;

// Ends the running program by kill, signal, closed window or lost display, then checks that the
// recording and the settings survived. Most tests write settings, start a recording, wait until
// the screen or the file shows progress, end the program and read the files back. The WAV tests
// compare exact samples: the fixture's microphone and heard() draw on the same noise, so a file's
// size tells which samples it must hold.
constexpr size_t wav_header_size = 44;

/// The first `count` samples of what the microphone hears in each recording.
std::vector<std::int16_t> heard(size_t count)
{
    // Past the end of the noise, resize() would fill up with zeros, so counts have to stay within
    // it.
    std::vector<std::int16_t> samples = noise(8000, 120).samples;
    samples.resize(count);
    return samples;
}

class SuddenEnd : public testing::Test {
protected:
    SuddenEnd() { app.set_microphone(noise(8000, 120)); }

    /// A busy machine may let any one reading of the clock pass unseen.
    void await_two_seconds()
    {
        // One screenshot serves all three checks, so they speak of the same moment. "Stop" is
        // needed because a screen without a clock shows neither early reading and would pass too
        // soon.
        Quillory::await("the clock to reach two seconds", [&] {
            const Screenshot screen = app.screen();
            return screen.shows("Stop") && !screen.shows("0:00:00") && !screen.shows("0:00:01");
        });
    }

    Sound play_selected()
    {
        app.choose_for_selected("Play");
        app.await_list();
        return read_sound(app.played().back());
    }

    Quillory app;
};

TEST_F(SuddenEnd, AKilledWavRecordingPlaysAndCanBeContinued)
{
    app.write_settings({{"Format", "3"}});
    app.start("record");
    await_two_seconds();
    app.kill();
    const fs::path file = app.only_recording();

    app.start();
    const Sound rescued = play_selected();
    EXPECT_GE(seconds_of(rescued), 1.0);
    // The count comes from the file's size, not from its header: 32044 bytes less 44 make 32000,
    // or 16000 samples of two bytes. A player that trusted stale lengths in the header would give
    // fewer.
    EXPECT_EQ(rescued.samples, heard((fs::file_size(file) - wav_header_size) / 2));

    // The second of these is killed too, and by then the header has held true lengths.
    std::vector<std::int16_t> expected = rescued.samples;
    // The last round appends to a file that a kill left behind, the one before it to a file that
    // was closed properly.
    for (const bool is_killed : {false, true, false}) {
        const size_t size_before = fs::file_size(file);
        app.choose_for_selected("Append");
        Quillory::await_growth(file);
        if (is_killed) {
            app.kill();
            app.start();
        } else {
            app.choose("Stop");
        }
        // The microphone begins anew with each recording, so every piece starts at the first
        // sample of the noise. The header cancels out in the difference: growth from 32044 to
        // 48044 bytes is 8000 samples.
        std::ranges::copy(heard((fs::file_size(file) - size_before) / 2), back_inserter(expected));
    }
    EXPECT_EQ(read_sound(file).samples, expected);
}

TEST_F(SuddenEnd, AKilledMp3RecordingPlaysAsFarAsItWasWritten)
{
    // Silence is not recorded, and the writer holds ten seconds.
    app.set_microphone(mp3::tones(44100, 1, 60 * 44100));
    app.write_settings({{"Format", "2"}});
    app.start("record");
    const fs::path file = app.only_recording();
    // At 96000 bits a second, 100'000 bytes are about 8.3 seconds, enough to cover the 8 seconds
    // of tones compared below.
    Quillory::await("audio in the file", [&] { return fs::file_size(file) > 100'000; });
    app.kill();

    const Sound rescued = read_sound(file);
    EXPECT_NEAR(seconds_of(rescued), fs::file_size(file) * 8 / 96'000.0, 0.1);
    EXPECT_GT(mp3::signal_to_noise(mp3::tones(44100, 1, 8 * 44100), rescued), 20);
    app.start();
    EXPECT_NEAR(seconds_of(play_selected()), seconds_of(rescued), 0.1);
}

// Two seconds are less than the ten that the writer holds, so they reach the file only if the
// ending flushes them.
TEST_F(SuddenEnd, SwitchingOffWritesWhatTheMp3WriterHolds)
{
    app.start("record");
    await_two_seconds();
    app.switch_off();
    EXPECT_GE(seconds_of(read_sound(app.only_recording())), 1.9);
}

TEST_F(SuddenEnd, SwitchingOffInAMenuChoosesNothingAndSavesTheSettings)
{
    app.write_settings({{"Format", "3"}});
    app.start();
    app.choose("Menu", "Format");
    app.press("home");
    // With the old file gone, the value read below must have been saved by the ending itself. An
    // entry chosen from the open menu on the way out would have replaced the 3.
    fs::remove(app.program_file("Settings.xml"));
    app.switch_off();
    EXPECT_EQ(app.setting("Format"), "3");
}

enum class Ending { Terminate, Interrupt, CloseWindow, LoseDisplay };

// One way and moment to end the program. The name becomes part of the test's name, so it must be
// unique and hold letters, digits or underscores; on_screen is the text awaited just before the
// end.
struct Situation {
    std::string name;
    Ending ending;
    bool opens_context_menu = false;
    std::vector<std::string> choices;
    std::string on_screen = "Stop";
};

class SwitchingOff : public SuddenEnd, public testing::WithParamInterface<Situation> {
protected:
    SwitchingOff()
    {
        // The display is chosen here because the program reads its surroundings once the test body
        // starts it. The other endings leave x_server empty, and end_program() doesn't touch it
        // for them.
        if (GetParam().ending == Ending::CloseWindow || GetParam().ending == Ending::LoseDisplay) {
            x_server.emplace();
            app.device().set("QUILLORY_DISPLAY", "x11");
        }
    }

    void end_program()
    {
        switch (GetParam().ending) {
        case Ending::Terminate:
            return app.switch_off();
        case Ending::Interrupt:
            app.process().signal(SIGINT);
            return app.await_end();
        case Ending::CloseWindow:
            x_server->close_window(x_server->await_window("Quillory"));
            return app.await_end();
        case Ending::LoseDisplay:
            x_server->stop();
            // Losing the display counts as a failure in the exit status, yet the recording and
            // settings are held to the same checks as after any other ending.
            return app.await_end(EXIT_FAILURE);
        }
    }

    std::optional<XServer> x_server;
};

TEST_P(SwitchingOff, CompletesTheRecordingAndSavesTheSettings)
{
    // Gives the context menu a recording to act on before the new one exists.
    app.add_recording("Old.wav");
    // With calls being recorded, the form itself refuses to close.
    const Variables settings{{"Format", "3"}, {"AutoRecord", "true"}};
    app.write_settings(settings);
    app.start();
    if (GetParam().opens_context_menu)
        app.press("enter");
    for (const std::string& caption : GetParam().choices)
        app.choose(caption);
    app.start_again("record");
    const fs::path file = app.recording(app.recordings().front());
    Quillory::await_growth(file);
    app.await(GetParam().on_screen);

    const size_t size_before = fs::file_size(file);
    fs::remove(app.program_file("Settings.xml"));
    end_program();

    const Sound recorded = read_sound(file);
    // The ending may add sound that was still held, but may not cut off what the file already had.
    EXPECT_GE(fs::file_size(file), size_before);
    EXPECT_EQ(recorded.samples, heard(recorded.samples.size()));
    EXPECT_THAT(app.settings(), IsSupersetOf(settings));
    EXPECT_THAT(app.recordings(), testing::ElementsAre(file.filename(), "Old.wav"));
}

// A dialog stays open when a recording begins behind it, and a menu closes.
const Situation situations[] = {
    {"Terminate", Ending::Terminate},
    {"TerminateAfterMenu", Ending::Terminate, false, {"Menu", "Format"}},
    {"TerminateInQuestion", Ending::Terminate, true, {"Delete"}, "Delete recording"},
    {"TerminateWhileRenaming", Ending::Terminate, true, {"Rename"}},
    {"InterruptInAbout", Ending::Interrupt, false, {"Menu", "About"}, "BRELVIK on the web"},
    {"CloseWindow", Ending::CloseWindow},
    {"CloseWindowAfterMenu", Ending::CloseWindow, true},
    {"CloseWindowInQuestion", Ending::CloseWindow, false, {"Menu", "Delete all"}, "Delete all"},
    {"LoseDisplay", Ending::LoseDisplay},
    {"LoseDisplayInQuestion", Ending::LoseDisplay, true, {"Delete"}, "Delete recording"},
};
INSTANTIATE_TEST_SUITE_P(, SwitchingOff, testing::ValuesIn(situations),
                         [](const auto& each) { return each.param.name; });

} // namespace
