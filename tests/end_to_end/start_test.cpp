/*
 * Starts the program in the ways that a device or a user would, with different words on its
 * command line, skins, models and screen sizes, and checks whether it opens, warns or ends. Tests
 * that expect it to open go through the fixture's Quillory. Those that expect it to end at once
 * use run_program and compare its status and output. Both kinds find the same device through the
 * environment, so what a test installs with the fixture also holds for a program that is run
 * alone.
 */
#include "support/quillory.h"
#include "support/x_server.h"

#include <cstdlib>

namespace {

namespace fs = std::filesystem;
using namespace test;
using testing::IsEmpty;

class Start : public OnBothEditions {
protected:
    /// A sound skin, made for another version of the program.
    void install_outdated_skin(const std::string& name)
    {
        const fs::path source = app.device().outside("outdated.xml");
        // The tag names version 0.9, and that alone is meant to make the skin unusable:
        // quillory-skin has to accept the file, or the test would be about a broken skin instead.
        write_file(source,
                   R"(<skin tag="Quillory_0.9" devices="PS"><screen size="240, 320"/></skin>)");
        // A failed assertion leaves only this helper; the test that called it goes on.
        const Outcome outcome = run({build_path("quillory-skin"), source, skin_file(name)});
        ASSERT_EQ(outcome.status, 0) << outcome.output;
    }

    fs::path skin_file(const std::string& name)
    {
        // The folder and the file share the name: "default" gives skins/default/default.skin.
        return app.program_file("skins") / name / (name + ".skin");
    }
};
INSTANTIATE_TEST_SUITE_P(, Start, both_editions, model_name);

// A fixture of its own, so that this one test runs on all four models while those of Start keep to
// both_editions.
class FirstRun : public OnBothEditions {};
INSTANTIATE_TEST_SUITE_P(, FirstRun,
                         testing::Values("pocketpc", "smartphone", "pocketpc2003",
                                         "smartphone2003"),
                         model_name);

TEST_P(FirstRun, RecordsAndPlays)
{
    app.start();
    EXPECT_TRUE(app.shows("My Quillory"));

    app.choose("Record");
    let_pass(0.6);
    app.choose("Stop");

    app.choose_for_selected("Play");
    app.await_list();
    const auto played = app.played();
    // The two signals around the recording are played as well as the recording itself. The files
    // come sorted by path, and the indexes below rely on that.
    ASSERT_EQ(played.size(), 3U);
    EXPECT_EQ(read_sound(played[0]).samples, read_sound(app.program_file("Voicbeep.wav")).samples);
    EXPECT_EQ(read_sound(played[1]).samples, read_sound(app.program_file("RecEnd.wav")).samples);
    // Recordings are MP3 by default, so what was played is held against the file by its signal to
    // noise, not sample by sample as the two signals are.
    EXPECT_GT(mp3::signal_to_noise(read_sound(played[2]), read_sound(app.only_recording()), 0), 20);
    app.exit();
}

TEST_P(Start, AutoStaysHiddenUntilASecondStart)
{
    app.start("auto");
    EXPECT_FALSE(app.shows("My Quillory"));

    // A capitalised word isn't the command, so this start only brings the window up.
    app.start_again("Record");
    EXPECT_TRUE(app.shows("My Quillory"));
    EXPECT_THAT(app.recordings(), IsEmpty()) << "the word is spelled in lower case";
}

TEST_P(Start, RecordBeginsOneRecordingHoweverOftenItIsSaid)
{
    app.set_microphone(noise(22050, 100));
    app.write_settings({{"Format", "4"}});
    app.start("record");
    app.await_growth(app.only_recording());
    // The program is already recording. Had this begun another file, only_recording below would
    // throw because it found two.
    app.start_again("record");
    app.await_growth(app.only_recording());
    app.choose("Stop");

    // Once the first recording has stopped, the same word does begin a new one.
    app.start_again("record");
    EXPECT_EQ(app.recordings().size(), 2U);
    EXPECT_TRUE(app.shows("Stop"));
}

TEST_P(Start, PrefersTheAlternativeSkin)
{
    app.start();
    const Screenshot usual = app.screen();
    app.exit();

    // The same skin, but with the program's icon for each of its pictures.
    write_file(skin_file("alternative"), read_file(skin_file("default")));
    // Only the pictures are replaced; the skin's description stays valid. So a changed screen
    // without a warning means that the alternative skin was taken.
    for (const fs::path& file : fs::directory_iterator(app.program_file("skins/default"))) {
        if (file.extension() == ".png") {
            fs::copy(app.program_file("Quillory.png"),
                     app.program_file("skins/alternative") / file.filename());
        }
    }
    app.start();
    EXPECT_TRUE(app.shows("Menu"));
    EXPECT_FALSE(app.shows("Warning"));
    EXPECT_NE(app.screen(), usual);
}

TEST_P(Start, WarnsOfAnOutdatedAlternativeSkinAndGoesOn)
{
    install_outdated_skin("alternative");
    app.start();
    EXPECT_TRUE(app.shows("Warning"));
    EXPECT_TRUE(app.shows("Alternative skin is"));
    app.choose("OK");
    EXPECT_TRUE(app.shows("My Quillory"));
    app.exit();
}

// Compared with the whole output, so anything printed besides it fails the test.
constexpr std::string_view no_skin_warning =
    "quillory: Warning: Default skin not found or it is incompatible with this version of "
    "Quillory\n";

/// Starts the program alone, and waits for its end.
Outcome run_program()
{
    // Quillory::start doesn't suit a program that ends by itself: it would go on to send a
    // command, and throw because nobody answers.
    Process program({build_path("quillory")});
    Quillory::await("the program's end", [&] { return !program.is_running(); });
    return {program.wait(), program.output()};
}

TEST_P(Start, WithoutAUsableSkinSaysSoAndEnds)
{
    // On a screen in memory nobody is there to answer a message box, so the line is all.
    const auto expect_ending = [] {
        const Outcome outcome = run_program();
        EXPECT_EQ(outcome.status, EXIT_FAILURE);
        EXPECT_EQ(outcome.output, no_skin_warning);
    };
    // The skin is first of the wrong version and then missing altogether. Both have to end in the
    // same way.
    install_outdated_skin("default");
    expect_ending();
    fs::remove(skin_file("default"));
    expect_ending();

    // On a screen that someone looks at, it ends once the warning is read.
    const XServer server;
    app.device().set("QUILLORY_DISPLAY", "x11");
    app.start();
    EXPECT_TRUE(app.shows("Default skin not found"));
    app.tap_on("OK");
    // The failure status is expected here. Waiting for the end also makes sure that the program is
    // gone before the X server is.
    app.await_end(EXIT_FAILURE);
}

// A refused screen is one that QUILLORY_SCREEN itself doesn't take. With WarnsOfTheSkin the size
// is accepted, but no skin fits it. Both end the program with a failure, and only the message
// tells them apart.
enum class Opening { Works, WarnsOfTheSkin, IsRefused };

struct Handheld {
    std::string model;
    std::string screen;
    Opening opening;
};

// GoogleTest finds this by the type of its argument and uses it to describe a case, which would
// otherwise be printed as raw bytes.
void PrintTo(const Handheld& handheld, std::ostream* out)
{
    *out << handheld.model << ' ' << handheld.screen;
}

// GoogleTest wants these names to be unique and made of letters, digits and underscores, as
// "pocketpc_176x220" is. A size listed twice for one model would break that.
std::string handheld_name(const testing::TestParamInfo<Handheld>& info)
{
    return info.param.model + '_' + info.param.screen;
}

std::vector<Handheld> handhelds()
{
    // The usual sizes of both editions, on every model. A Smartphone has a title bar and soft keys
    // only at a width of 176, 240, 352 or 480.
    std::vector<Handheld> cases;
    for (const std::string model : {"pocketpc", "pocketpc2003", "smartphone", "smartphone2003"}) {
        const bool is_smartphone = model.starts_with("smartphone");
        for (const std::string screen : {"176x220", "240x320", "240x240", "480x640"})
            cases.push_back({model, screen, Opening::Works});
        // Neither 320 nor 640 is one of a Smartphone's four widths, so both sizes are refused
        // there. The 240x321 below has a proper width and gets as far as the skin.
        for (const std::string screen : {"320x240", "640x480"})
            cases.push_back({model, screen, is_smartphone ? Opening::IsRefused : Opening::Works});
    }
    // Just outside them, and a screen that the skin doesn't fit is told of by the program.
    cases.insert(cases.end(), {
                                  {"pocketpc", "241x320", Opening::WarnsOfTheSkin},
                                  {"pocketpc2003", "640x481", Opening::WarnsOfTheSkin},
                                  {"smartphone", "240x321", Opening::WarnsOfTheSkin},
                                  {"smartphone", "352x440", Opening::Works},
                                  {"smartphone", "352x416", Opening::WarnsOfTheSkin},
                                  {"smartphone2003", "241x320", Opening::IsRefused},
                              });
    return cases;
}

class OnEveryScreen : public testing::TestWithParam<Handheld> {
protected:
    // Only the model is given here. The screen is set in the test, once it is known that the
    // device will take it.
    Quillory app{GetParam().model};
};
INSTANTIATE_TEST_SUITE_P(, OnEveryScreen, testing::ValuesIn(handhelds()), handheld_name);

TEST_P(OnEveryScreen, StartsToBeWorkedWithTheStylusOrSaysWhyNot)
{
    const auto& [model, screen, opening] = GetParam();
    // The variable lasts to the end of this block, and the program that run_program starts
    // inherits it.
    if (opening != Opening::Works) {
        // For the program only: the test's own device may refuse it as well.
        const ScopedVariable refused("QUILLORY_SCREEN", screen);
        const Outcome outcome = run_program();
        EXPECT_EQ(outcome.status, EXIT_FAILURE);
        if (opening == Opening::IsRefused) {
            EXPECT_THAT(outcome.output,
                        testing::MatchesRegex("quillory: QUILLORY_SCREEN takes [^\n]*\n"));
        } else {
            EXPECT_EQ(outcome.output, no_skin_warning);
        }
        return;
    }

    app.device().set("QUILLORY_SCREEN", screen);
    app.start();
    // Opens the menu by a tap where the word was read on the screen, so the soft key has to be
    // both visible and in reach of the stylus.
    app.tap_on("Menu");
    app.choose("Exit");
    app.await_end();
}

} // namespace
