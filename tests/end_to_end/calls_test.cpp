/*
 * Simulates phone calls and checks when they are recorded, in which folder and under which name.
 * Calls begin and end by commands to the device, and the recordings are then compared by name and
 * read back as sound. Most tests switch automatic recording on through the settings before the
 * program starts; the others use the menu or record by hand. Calls also arrive during playback,
 * notes, menus and dialogs, where neither the recording nor what the user was doing may suffer.
 */
#include "support/quillory.h"

#include <algorithm>

namespace {

namespace fs = std::filesystem;
using platform::Words;
using test::Quillory;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;
using testing::UnorderedElementsAre;

using Calls = test::OnBothEditions;
INSTANTIATE_TEST_SUITE_P(, Calls, test::both_editions, test::model_name);

const test::Variables calls_as_wav{{"AutoRecord", "1"}, {"Format", "3"}};

// Only the first card is of use. The second has no number, then come bytes that aren't UTF-8, and
// the last card breaks off without its end. None of that may keep the first from being found.
constexpr std::string_view contacts = "BEGIN:VCARD\nN:Müller;Jürgen\nTEL:030 555-0101\nEND:VCARD\n"
                                      "BEGIN:VCARD\nFN:No number\nEND:VCARD\n"
                                      "\xFF\xFE damage\nBEGIN:VCARD\nFN:Cut off\nTEL:555";

/// Matches the name of a WAV recording that is `start`, the date and the time.
auto named(const std::string& start)
{
    // The whole name has to match, as in "Incoming/1 05 mar 24 12-30-59.wav", with an optional
    // part in brackets before the extension. `start` is itself a regular expression, so callers
    // escape its dots.
    return testing::MatchesRegex(start + R"( [0-9]{2} [a-z]{3} [0-9]{2} [-0-9]{8}( \(.*\))?\.wav)");
}

void short_call(Quillory& app, Words call)
{
    call.insert(call.begin(), "call");
    app.send(call);
    app.send({"hangup"});
}

void expect_complete_files(const Quillory& app)
{
    for (const std::string& name : app.recordings())
        EXPECT_FALSE(test::read_sound(app.recording(name)).samples.empty()) << name;
}

void tap_close_button(Quillory& app)
{
    // Measured from the right edge, so that it works for any screen width.
    app.tap({app.screen().pixels().size().width - 20, 20});
}

TEST_P(Calls, AreRecordedByTheHiddenProgramUntilTheyEnd)
{
    const test::Sound voice = test::noise(8000, 60);
    app.set_microphone(voice);
    app.write_settings(calls_as_wav);
    app.start("auto");

    app.send({"call", "in", "5550199"});
    const fs::path file = app.only_recording();
    // One second takes 16,000 bytes at 8 kHz with 16 bits, plus 44 for the header. So 17,000 bytes
    // ensure the full second that is asserted below.
    Quillory::await_growth(file, 17000);
    EXPECT_FALSE(app.shows("My Quillory"));
    app.send({"hangup"});

    const test::Sound recorded = test::read_sound(file);
    ASSERT_GE(test::seconds_of(recorded), 1.0);
    // The recording has to be the beginning of the voice, sample for sample, with nothing lost at
    // its start. The voice lasts 60 seconds so that it is the longer of the two, as this
    // comparison needs.
    EXPECT_TRUE(
        std::equal(recorded.samples.begin(), recorded.samples.end(), voice.samples.begin()));
    EXPECT_EQ(app.played().size(), 2U) << "both beeps";

    app.start_again();
    app.await_list();
}

TEST(Call, IsNamedByTheNetworkElseTheContactsElseItsNumber)
{
    Quillory app;
    test::write_file(app.device().path("contacts.vcf"), contacts);
    app.write_settings(calls_as_wav);
    app.start("auto");

    // The name that comes with the call wins over the contact with the same number. Without one,
    // "+49 30 5550101" and "5550101" both find the contact whose number is written "030 555-0101".
    short_call(app, {"in", "+49 30 5550101", "Front desk"});
    short_call(app, {"in", "+49 30 5550101"});
    short_call(app, {"out", "5550101"});
    short_call(app, {"out", "555-0199"});
    short_call(app, {"in", ""});

    // In the order of the names, not of the calls. The call without a number comes first, as its
    // name consists of date and time alone.
    EXPECT_THAT(app.recordings(),
                ElementsAre(named("Incoming/"), named("Incoming/Front desk"),
                            named("Incoming/Jürgen Müller"), named("Outgoing/555-0199"),
                            named("Outgoing/Jürgen Müller")));
    expect_complete_files(app);
}

TEST(Call, StaysInItsFolderWhateverTheCallerIsCalled)
{
    Quillory app;
    app.write_settings(calls_as_wav);
    app.start();

    // 200 characters of 4 bytes make 800 bytes, while Linux file names usually end at 255. The
    // name has to be cut between characters, and at least 50 of them must remain.
    std::string endless;
    for (int i = 0; i < 200; ++i)
        endless += "🎙";
    short_call(app, {"in", "1", "../..\\up"});
    short_call(app, {"in", "1", "%windows%/a\tb\n<c>:\"|?"});
    short_call(app, {"in", "1", endless});
    short_call(app, {"out", "*31#/"});

    EXPECT_THAT(app.recordings(),
                UnorderedElementsAre(named(R"(Incoming/\.\._\.\._up)"),
                                     named("Incoming/%windows%_a_b__c_____"),
                                     named("Incoming/(🎙){50,}"), named("Outgoing/_31#_")));
    expect_complete_files(app);

    app.choose("Menu", "Arrange", "Refresh", "Menu", "Delete all", "Yes");
    EXPECT_THAT(app.recordings(), IsEmpty()) << "the list knows them all";
}

TEST_P(Calls, AreRecordedByHandAndThenNotStoppedByTheirEnd)
{
    app.write_settings({{"Format", "3"}});
    app.start();
    app.send({"call", "out", "5550199", "Plumber"});
    EXPECT_THAT(app.recordings(), IsEmpty());

    // Recorded during the call, so it is filed under the call's name. "Stop" can still be chosen
    // after the hangup, and the next recording is an ordinary note.
    app.choose("Record");
    app.send({"hangup"});
    app.choose("Stop", "Record", "Stop");
    EXPECT_THAT(app.recordings(), ElementsAre(named("Note"), named("Outgoing/Plumber")));
}

TEST(Call, TakesOverFromANoteOrAPlayback)
{
    Quillory app;
    app.add_recording("Song.wav", test::noise(8000, 60));
    app.write_settings(calls_as_wav);
    app.start();

    // The song lasts a minute, so it is still playing when the call comes.
    app.press("enter");
    app.choose("Play");
    short_call(app, {"in", "1"});
    app.choose("Record", "Pause");
    app.send({"call", "in", "2"});
    // By name, the second call's recording follows "Incoming/1" and precedes the note, hence index
    // 1.
    Quillory::await_growth(app.recording(app.recordings().at(1)));
    app.send({"hangup"});
    app.await_list();

    EXPECT_THAT(app.recordings(),
                ElementsAre(named("Incoming/1"), named("Incoming/2"), named("Note"), "Song.wav"));
    expect_complete_files(app);
}

TEST(Call, IsNeverRecordedOnAnOldSmartphone)
{
    Quillory app("smartphone2003");
    app.write_settings(calls_as_wav);
    app.start();

    app.send({"call", "in", "5550199"});
    app.choose("Record", "Menu");
    // Shows that the menu is open, so that the missing "Record calls" below means something.
    EXPECT_TRUE(app.shows("Format"));
    EXPECT_FALSE(app.try_send({"choose", "Record calls"}));
    EXPECT_THAT(app.recordings(), IsEmpty());
}

TEST_P(Calls, AreSwitchedOnAndOffWithTheStartUpShortcut)
{
    const fs::path shortcut = app.device().path("Windows/StartUp/Quillory Auto.lnk");
    app.start();
    // Written after the start, so the contacts have to be read when a call comes.
    test::write_file(app.device().path("contacts.vcf"), contacts);

    app.choose("Menu", "Record calls");
    EXPECT_THAT(test::read_file(shortcut),
                testing::EndsWith(R"(#"\Program Files\Quillory\Quillory.exe" auto)"));
    short_call(app, {"in", "5550101"});
    app.exit();

    // Started without "auto" this time: the choice made in the menu has to outlast the exit.
    app.start();
    short_call(app, {"out", "2"});
    app.choose("Menu", "Record calls");
    EXPECT_FALSE(fs::exists(shortcut));
    short_call(app, {"out", "3"});

    EXPECT_THAT(app.recordings(),
                ElementsAre(StartsWith("Incoming/Jürgen Müller "), StartsWith("Outgoing/2 ")));
}

TEST(Call, RecordingKeepsTheProgramOpenButNotTheDeviceOn)
{
    Quillory app;
    app.write_settings(calls_as_wav);
    app.start();

    // While calls are to be recorded, the close button must leave the program running, or the next
    // call would be missed. Once that is switched off, the same tap ends it.
    tap_close_button(app);
    app.send({"call", "in", "1"});
    Quillory::await_growth(app.only_recording());
    app.switch_off();
    expect_complete_files(app);

    app.start();
    app.choose("Menu", "Record calls");
    tap_close_button(app);
    app.await_end();
}

TEST_P(Calls, ComeAndGoUnderAMenuOrADialog)
{
    app.add_recording("A.wav");
    app.write_settings(calls_as_wav);
    app.start();
    const auto two_calls = [&] {
        short_call(app, {"in", "1"});
        short_call(app, {"out", "1"});
    };

    app.choose("Menu", "Delete all");
    two_calls();
    // This call is still being recorded when the question is answered, so "Yes" must spare its
    // file as well as the two before it.
    app.send({"call", "in", "1"});
    app.choose("Yes");
    app.send({"hangup"});
    EXPECT_FALSE(fs::exists(app.recording("A.wav")));

    app.choose("Menu");
    two_calls();
    app.choose("Menu", "About");
    two_calls();
    EXPECT_TRUE(app.shows("BRELVIK on the web"));
    app.choose("OK");

    app.press("enter");
    app.choose("Rename");
    two_calls();
    app.exit();

    // Two calls each under the question, the menu, About and the renaming, and one during the
    // answer: 4 * 2 + 1 = 9. "A.wav" is gone.
    EXPECT_EQ(app.recordings().size(), 9U) << "a question is about what was there when it was put";
    expect_complete_files(app);
}

TEST(Call, LeavesAValidFileEvenIfNothingOfItIsHeard)
{
    Quillory app;
    app.write_settings(calls_as_wav);
    app.start();

    for (const char* format : {"WAV 8 kHz", "MP3 32 kbps"}) {
        app.choose("Menu", "Format", format);
        app.send({"call", "in", "1"});
        app.choose("Pause");
        app.send({"hangup"});
    }
    // Checked first, because the loop in expect_complete_files() would pass without any files.
    ASSERT_EQ(app.recordings().size(), 2U);
    expect_complete_files(app);
}

} // namespace
