/*
 * Records from a simulated microphone and compares the files with the sound that was fed in. WAV
 * files can be compared sample for sample, MP3 files by their signal-to-noise ratio, and places in
 * the source are found again with `stretches_of`, which shows what was left out. The microphone
 * and the settings are set up before the program starts, and a file is read for its final content
 * after the recording has ended. Tests that loop over formats or endings remove their file each
 * time, because `only_recording` is meant for a single one.
 */
#include "platform/control/control_client.h"
#include "support/quillory.h"

#include <cmath>
#include <csignal>
#include <ctime>
#include <future>

namespace {

namespace fs = std::filesystem;
using namespace test;
using testing::Contains;
using testing::EndsWith;
using testing::IsEmpty;

// Values for the `Format` setting. They agree with the places, counted from 0, in the table of
// formats further down.
const std::string wav_8_khz = "3";
const std::string wav_22_khz = "4";

/// Without an extension.
std::string name_for(std::time_t moment)
{
    // `strftime` gives the length it wrote, without the terminator, and the string is cut to that.
    std::string stamp(64, 0);
    stamp.resize(
        std::strftime(stamp.data(), stamp.size(), "%d %b %y %H-%M-%S", std::localtime(&moment)));
    // Two digits and a space come first, so index 3 is the first letter of the month: `05 Mar 24`
    // becomes `05 mar 24`.
    stamp[3] = static_cast<char>(std::tolower(stamp[3]));
    return "Note " + stamp;
}

/// How many times the program has `file` open, as the system counts them.
int times_open(const Process& program, const fs::path& file)
{
    // The directory holds one link per open descriptor, so a file opened twice counts twice.
    int count = 0;
    for (const fs::path& descriptor :
         fs::directory_iterator(fs::path("/proc") / std::to_string(program.id()) / "fd")) {
        // A descriptor may close between the listing and the look at it, and some links, such as
        // those of pipes, name no file. With an error code these count as 0 instead of throwing.
        std::error_code gone;
        count += fs::equivalent(fs::read_symlink(descriptor, gone), file, gone) ? 1 : 0;
    }
    return count;
}

/// As much as `recorded` has of `spoken`, and of the silence after it.
Sound as_long_as(const Sound& recorded, Sound spoken)
{
    // Cuts the sound, or fills it up with zeros. It is the function's own copy, so the caller's
    // sound stays whole.
    spoken.samples.resize(recorded.samples.size());
    return spoken;
}

class Recording : public OnBothEditions {
protected:
    /// Starts the program and a recording, and gives its file once there is sound in it.
    fs::path record(const Sound& spoken, const Variables& settings)
    {
        app.set_microphone(spoken);
        app.write_settings(settings);
        app.start();
        app.choose("Record");
        app.await_growth(app.only_recording());
        return app.only_recording();
    }

    void append_to(const fs::path& file)
    {
        app.start();
        app.choose_for_selected("Append");
        // Long enough for the tests to find new sound behind the old.
        let_pass(0.7);
        app.choose("Stop");
        // Fails too if the program made a second file instead of continuing this one.
        EXPECT_EQ(app.only_recording(), file);
    }
};
INSTANTIATE_TEST_SUITE_P(, Recording, both_editions, model_name);

TEST_P(Recording, EachFormatHoldsWhatTheMicrophoneHeard)
{
    // For WAV the rate follows from the format: 22050 samples of 16 bits are 352.8 kbps, shown as
    // 352.
    const struct {
        const char* caption;
        const char* extension;
        const char* shown;
        Sound spoken;
        int kbps;
    } formats[] = {
        {"MP3 32 kbps", ".mp3", "22kHz 16bit 32kbps", mp3::speech(22050), 32},
        {"MP3 64 kbps", ".mp3", "44kHz 16bit 64kbps", mp3::speech(44100), 64},
        {"MP3 96 kbps", ".mp3", "44kHz 16bit 96kbps", mp3::speech(44100), 96},
        {"WAV 8 kHz", ".wav", "8kHz 16bit 128kbps", noise(8000, 2), 128},
        {"WAV 22 kHz", ".wav", "22kHz 16bit 352kbps", noise(22050, 2), 352},
        {"WAV 44 kHz", ".wav", "44kHz 16bit 705kbps", noise(44100, 2), 705},
    };
    for (const auto& format : formats) {
        SCOPED_TRACE(format.caption);
        app.set_microphone(format.spoken);
        app.start();
        app.choose("Menu", "Format", format.caption);
        // The second in which the program names its file is not known exactly, so the name for any
        // second from here until after the command is accepted.
        const std::time_t before = std::time(nullptr);
        app.choose("Record");
        std::vector<std::string> names;
        // The coarse clock behind `time` may lag a moment.
        for (std::time_t moment = before; moment <= std::time(nullptr) + 1; ++moment)
            names.push_back(name_for(moment) + format.extension);

        const fs::path file = app.only_recording();
        EXPECT_THAT(names, Contains(file.filename()));
        let_pass(0.6);
        app.await(format.shown);
        app.choose("Stop");

        const Sound recorded = read_sound(file);
        // Stops the test on an empty recording, before its length is used as a divisor.
        ASSERT_GT(seconds_of(recorded), 0.5);
        EXPECT_EQ(recorded.channels, 1);
        EXPECT_EQ(recorded.sample_rate, format.spoken.sample_rate);
        EXPECT_NEAR(fs::file_size(file) * 8 / 1000.0 / seconds_of(recorded), format.kbps, 5);
        Sound expected = as_long_as(recorded, format.spoken);
        if (file.extension() == ".mp3") {
            // The encoder fills its last frames with silence.
            expected.samples.resize(expected.samples.size() - mp3::mp3_delay - 2 * 1152);
            EXPECT_GT(mp3::signal_to_noise(expected, recorded), 12);
        } else {
            // Nothing is lost in WAV, so the samples must be identical.
            EXPECT_TRUE(recorded.samples == expected.samples);
        }
        // The next format needs a fresh start and an empty folder.
        app.exit();
        fs::remove(file);
    }
}

TEST_P(Recording, TheLastWordsAreKeptHoweverItEnds)
{
    // Once through the controls and once by a signal, which gives no chance to press Stop first.
    const std::function<void()> endings[] = {[this] { app.choose("Stop", "Menu", "Exit"); },
                                             [this] { app.process().signal(SIGTERM); }};
    for (const auto& end : endings) {
        // At this rate the driver's buffer lasts longest, and a boost holds back yet more.
        app.set_microphone(noise(8000, 60, 1000));
        app.write_settings({{"Format", wav_8_khz}, {"Boost", "3"}});
        app.start();
        app.choose("Record");
        const auto begin = std::chrono::steady_clock::now();
        let_pass(0.9);
        // Measured from after the command to before the end, so it is a lower bound for what the
        // file must hold.
        const std::chrono::duration<double> spoken = std::chrono::steady_clock::now() - begin;
        end();
        app.await_end();

        const Sound recorded = read_sound(app.only_recording());
        EXPECT_GE(seconds_of(recorded), spoken.count());
        // The microphone peaks at 1000, so a peak above 4000 in the last 200 samples, 25 ms, shows
        // that the boosted sound goes on to the very end.
        EXPECT_GT(peak_of(std::span(recorded.samples).last(200)), 4000);
        fs::remove(app.only_recording());
    }
}

TEST_P(Recording, NeverOverwritesAFileOfTheSameName)
{
    // Takes the plain name and the one with `(2)` for a whole minute ahead, so whichever second
    // the recording starts in, `(3)` is the first free one.
    const std::time_t now = std::time(nullptr);
    for (std::time_t moment = now; moment < now + 60; ++moment) {
        write_file(app.recording(name_for(moment) + ".mp3"), "first");
        write_file(app.recording(name_for(moment) + " (2).mp3"), "second");
    }
    app.start("record");
    app.choose("Stop");

    EXPECT_THAT(app.recordings(), Contains(EndsWith(" (3).mp3")).Times(1));
    for (std::time_t moment = now; moment < now + 60; ++moment) {
        EXPECT_EQ(read_file(app.recording(name_for(moment) + ".mp3")), "first");
        EXPECT_EQ(read_file(app.recording(name_for(moment) + " (2).mp3")), "second");
    }
}

TEST_P(Recording, WhatIsSaidDuringAPauseIsNeitherKeptNorCounted)
{
    const Sound spoken = noise(22050, 60);
    const fs::path file = record(spoken, {{"Format", wav_22_khz}});
    app.choose("Pause");
    let_pass(1.5);
    app.choose("Resume");
    app.await_growth(file, 30'000);
    // Pauses again, so that the time shown stands still and can be compared with the finished
    // file.
    app.press("enter");
    let_pass(0.5);
    const Screenshot paused = app.screen();
    app.choose("Stop");

    EXPECT_TRUE(paused.shows("Resume"));
    const Sound recorded = read_sound(file);
    const auto stretches = stretches_of(spoken, recorded.samples);
    // Two unbroken stretches mean one gap, the first pause. What was said in the second pause
    // would lengthen the file beyond the time shown.
    ASSERT_EQ(stretches.size(), 2U);
    EXPECT_EQ(stretches[0].begin, 0);
    // Less than the 1.5 s waited, which leaves room for delays around the pause.
    EXPECT_GT(stretches[1].begin - stretches[0].end, 0.5);
    // The display counts full seconds: 2.7 s of sound are shown as `0:00:02`.
    const int seconds = static_cast<int>(seconds_of(recorded));
    EXPECT_TRUE(paused.shows((seconds < 10 ? "0:00:0" : "0:00:") + std::to_string(seconds)));
}

TEST_P(Recording, VoiceActivationLeavesOutAllButTwoSecondsOfSilence)
{
    // Half a second of voice every five seconds, so that a late tick gets another chance.
    constexpr int rate = 22050;
    Sound spoken = noise(rate, 60);
    for (int i = 0; i < std::ssize(spoken.samples); ++i) {
        // Made quiet rather than zero, so that it is still noise whose place in `spoken` can be
        // recognised.
        if (i % (5 * rate) > rate / 2)
            spoken.samples[i] /= 16;
    }
    const fs::path file = record(spoken, {{"Format", wav_22_khz}, {"VasLevel", "0.1"}});
    app.await("a gap", [&] { return stretches_of(spoken, samples_so_far(file)).size() > 1; });
    app.choose("Stop");

    const auto stretches = stretches_of(spoken, read_sound(file).samples);
    EXPECT_EQ(stretches[0].begin, 0);
    // The voice ends 0.5 s into a period, and two seconds of silence are kept after it, so the cut
    // comes after 2.5. The remainder by 5 is taken because the gap may fall in a later period.
    EXPECT_GT(std::fmod(stretches[0].end, 5), 2.5);
    // Sound is kept again from near the start of a period, when the voice returns.
    EXPECT_LT(std::fmod(stretches[1].begin, 5), 2.5);
}

TEST_P(Recording, BoostLiftsQuietSoundFromWhenItIsChosen)
{
    const fs::path file = record(noise(22050, 60, 2000), {{"Format", wav_22_khz}});
    app.press("down");
    // Two steps, from no boost over ×2 to ×4.
    app.press("right", 2);
    EXPECT_TRUE(app.shows("Boost ×4"));
    // Lets enough sound follow the change that the last 1000 samples are all boosted.
    app.await_growth(file, 40'000);
    app.choose("Stop");

    const Sound recorded = read_sound(file);
    EXPECT_NEAR(peak_of(std::span(recorded.samples).first(1000)), 2000, 50);
    // Four times 2000 would be 8000; the peak expected here lies somewhat below that.
    EXPECT_NEAR(peak_of(std::span(recorded.samples).last(1000)), 7500, 200);
}

TEST_P(Recording, AppendsToAWavFileInItsOwnFormat)
{
    // Stereo at 11025 Hz is none of the formats on offer, so the append has to take it from the
    // file.
    Sound whole = mp3::tones(11025, 2, 3000);
    app.add_recording("a.wav", whole);
    const Sound spoken = mp3::tones(11025, 2, 30'000, 300);
    app.set_microphone(spoken);
    append_to(app.recording("a.wav"));

    const Sound recorded = read_sound(app.recording("a.wav"));
    EXPECT_EQ(recorded.channels, 2);
    EXPECT_EQ(recorded.sample_rate, 11025);
    whole.samples.insert(whole.samples.end(), spoken.samples.begin(), spoken.samples.end());
    // The old sound lasts less than 0.3 s, so more than 0.6 s of this is new.
    EXPECT_GT(seconds_of(recorded), 0.9);
    // The old samples must be unchanged and the new ones must follow without a gap.
    EXPECT_TRUE(recorded.samples == as_long_as(recorded, whole).samples);
}

TEST_P(Recording, AppendsToAnMp3File)
{
    const auto stream = mp3::encode_mp3(mp3::tones(22050, 1, 10'000), 48);
    const std::string old_bytes(reinterpret_cast<const char*>(stream.data()), stream.size());
    write_file(app.recording("a.mp3"), old_bytes);
    // In decoded samples, to find where the new sound begins.
    const int old_length = static_cast<int>(read_sound(app.recording("a.mp3")).samples.size());
    Sound spoken = mp3::tones(22050, 1, 10'000, 300);
    app.set_microphone(spoken);
    append_to(app.recording("a.mp3"));

    // The old frames are kept byte for byte and not encoded again.
    EXPECT_TRUE(read_file(app.recording("a.mp3")).starts_with(old_bytes));
    const Sound recorded = read_sound(app.recording("a.mp3"));
    // The encoder's delay shifts the new sound, so the comparison starts that much later.
    EXPECT_GT(mp3::signal_to_noise(spoken, recorded, old_length + mp3::mp3_delay), 15);
}

TEST_P(Recording, AnAppendHasItsFileOpenOnlyToWriteIt)
{
    app.add_recording("a.wav");
    // A start beep of a minute, during which the program can be looked at as capture begins. The
    // kill spares the rest of it.
    write_file(app.program_file("Voicbeep.wav"),
               wav_file({8000, 1, std::vector<std::int16_t>(8000 * 60)}));
    app.start();
    app.press("enter");
    // Sent from another thread, so that this one is free to look at the program while the command
    // is under way.
    auto appending = std::async(std::launch::async, [] {
        return platform::send_command({"choose", "Append"});
    });
    Quillory::await("the start beep", [&] { return !app.played().empty(); });
    EXPECT_EQ(times_open(app.process(), app.recording("a.wav")), 1);
    app.kill();
    // The command ends with the program, and its result does not matter.
    appending.wait();
}

TEST_P(Recording, AppendLeavesAloneWhatItCannotContinue)
{
    // One file is no sound at all despite its extension, the other is sound in a format that
    // cannot be appended to.
    write_file(app.recording("a.wav"), "This is no sound.");
    ASSERT_EQ(run({"oggenc", "--quiet", source_path("tests/data/speech-22050.wav"), "-o",
                   app.recording("b.ogg")})
                  .status,
              0);
    app.start();
    for (const char* name : {"a.wav", "b.ogg"}) {
        const std::string before = read_file(app.recording(name));
        app.choose_for_selected("Append");
        EXPECT_TRUE(app.shows("Menu")) << name;
        EXPECT_TRUE(read_file(app.recording(name)) == before) << name;
        app.press("down");
    }
    // Not even the start beep was heard, so the refusal came before it.
    EXPECT_THAT(app.played(), IsEmpty());
}

TEST_P(Recording, EndsWhenCaptureHasEnded)
{
    // At this rate all the driver's buffers together last half a second.
    app.add_recording("a.wav", noise(192'000, 0.01));
    app.start();
    app.choose_for_selected("Append");
    // While stopped, the program cannot empty the buffers, and 0.7 s is longer than they last. It
    // then gets 0.3 s to notice and return to the list; if it has not, the next round tries again.
    app.await("an overrun", [this] {
        app.process().signal(SIGSTOP);
        let_pass(0.7);
        app.process().signal(SIGCONT);
        let_pass(0.3);
        return app.shows("Menu");
    });
    // What was captured before the overrun is kept: the file had 0.01 s to begin with.
    EXPECT_GT(seconds_of(read_sound(app.recording("a.wav"))), 0.4);
}

TEST_P(Recording, GoesToTheChosenCardOrElseToMainMemory)
{
    fs::create_directories(app.device().path("SD Card"));
    app.start();
    app.choose("Menu", "Save to", "SD Card", "Record", "Stop");
    EXPECT_EQ(app.recordings("SD Card").size(), 1U);
    EXPECT_THAT(app.recordings(), IsEmpty());

    // The setting still names the card, which is now gone.
    fs::remove_all(app.device().path("SD Card"));
    app.choose("Record", "Stop");
    EXPECT_EQ(app.recordings().size(), 1U);
    // The recording must not bring the card's folder back as an ordinary one.
    EXPECT_FALSE(fs::exists(app.device().path("SD Card")));
}

} // namespace
