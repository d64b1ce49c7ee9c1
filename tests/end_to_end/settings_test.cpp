/*
 * Makes choices in the recorder's menus as a user would and then reads Settings.xml back, or
 * writes a damaged one and looks at what the recorder makes of it. Settings are compared as whole
 * maps of strings, so a missing or an additional attribute fails just as a wrong value does. Other
 * tests check which menu entries a model offers, and that a dark screen doesn't stop a recording.
 */
#include "support/quillory.h"

namespace {

namespace fs = std::filesystem;
using namespace test;

// These are the texts exactly as the file holds them: a volume of "1" would not equal "1.000000".
const Variables defaults{
    {"Language", "%app_path%/English.lng"},
    {"SelectedPath", ""},
    {"SortMode", "0"},
    {"AutoRecord", "false"},
    {"ScreenOff", "0"},
    {"Volume", "1.000000"},
    {"VasLevel", "0.000000"},
    {"Boost", "0"},
    {"StorePath", "\\My Documents\\My Quillory"},
    {"Format", "1"},
};

using Settings = OnBothEditions;
INSTANTIATE_TEST_SUITE_P(, Settings, both_editions, model_name);

TEST_P(Settings, EveryOneSurvivesARestartAndAKill)
{
    fs::create_directories(app.device().path("Card"));
    app.add_recording("a.wav", noise(8000, 100));
    app.add_recording("b.wav", noise(8000, 100));
    app.start();
    app.choose("Menu", "Arrange", "By name", "Menu", "Record calls");
    app.choose("Menu", "Format", "WAV 8 kHz", "Menu", "Save to", "Card");
    // A Smartphone's menu has no such entry, which is why ScreenOff is expected to stay "0" there.
    if (!is_smartphone())
        app.choose("Menu", "Screen off", "After 2 minutes");
    app.choose_for_selected("Play");
    // Takes Volume from its default of 1 down to 0.
    app.press("left", 20);
    app.choose("Stop");
    app.choose_for_selected("Append");
    // These presses, before and after moving down, account for a VasLevel of 0.15 and a Boost of
    // 3.
    app.press("right", 3);
    app.press("down");
    app.press("left");
    // The captions change as soon as the language does, so the way out is already in German, here
    // and after the later starts.
    app.choose("Stop", "Menu", "Language", "Deutsch", "Menü", "Beenden");
    app.await_end();

    const Variables chosen{
        {"Language", "%app_path%/Deutsch.lng"},
        {"SelectedPath", "\\My Documents\\My Quillory\\a.wav"},
        {"SortMode", "1"},
        {"AutoRecord", "true"},
        {"ScreenOff", is_smartphone() ? "0" : "4"},
        {"Volume", "0.000000"},
        {"VasLevel", "0.150000"},
        {"Boost", "3"},
        {"StorePath", "\\Card\\My Documents\\My Quillory"},
        {"Format", "3"},
    };
    EXPECT_EQ(app.settings(), chosen);

    // A killed program can't save anything on its way out, so the file has to be complete already.
    app.start();
    app.kill();
    EXPECT_EQ(app.settings(), chosen);

    app.start();
    // With the file gone, the exit has to write every setting from memory, not just those that
    // changed.
    fs::remove(app.program_file("Settings.xml"));
    app.choose("Menü", "Beenden");
    app.await_end();
    EXPECT_EQ(app.settings(), chosen);

    // The German name, the card and the WAV ending show that the settings are used and not merely
    // kept.
    app.start("record");
    EXPECT_THAT(app.recordings("Card"), testing::ElementsAre(testing::MatchesRegex("Notiz .*wav")));
}

TEST_P(Settings, ADamagedFileGivesTheDefaults)
{
    // Each value is unknown or out of range, and ScreenOff is left out, so a missing attribute is
    // covered too.
    write_file(app.program_file("Settings.xml"),
               R"(<Settings Language="gone.lng" SortMode="4" Format="9" Volume="7" VasLevel="-1"
                            Boost="-4" AutoRecord="yes" StorePath="" SelectedPath="gone.wav"/>)");
    app.start();
    app.exit();
    EXPECT_EQ(app.settings(), defaults);

    // A rewrite couldn't keep what isn't XML, so the file is left as it is. The defaults apply
    // all the same: WAV 8 kHz would be Format 3.
    size_t made = 0;
    // The first text breaks off after a well-formed Format="3". Were that much of it used, the
    // recording would be a WAV.
    for (const char* damaged :
         {R"(<Settings Format="3" SortMode="2" Vol)", "\xFF\xFE\x01 binary"}) {
        write_file(app.program_file("Settings.xml"), damaged);
        app.start("record");
        app.await("REC");
        app.switch_off();
        EXPECT_EQ(read_file(app.program_file("Settings.xml")), damaged);
        EXPECT_THAT(app.recordings(), testing::AllOf(testing::SizeIs(++made),
                                                     testing::Each(testing::EndsWith(".mp3"))));
        EXPECT_THAT(app.process().output(), testing::HasSubstr("Settings.xml is not XML"));
    }
}

TEST(MainMenu, OffersWhatTheModelCanDo)
{
    const struct {
        const char* model;
        bool records_calls;
        // One flag serves for two entries, Screen off and Record button.
        bool has_screen_off_and_buttons;
    } models[] = {
        {"pocketpc", true, true},
        {"pocketpc2003", true, true},
        {"smartphone", true, false},
        {"smartphone2003", false, false},
    };
    for (const auto& [model, records_calls, has_screen_off_and_buttons] : models) {
        SCOPED_TRACE(model);
        Quillory app(model);
        app.start();
        app.choose("Menu");
        const Screenshot menu = app.screen();
        EXPECT_EQ(menu.shows("Record calls"), records_calls);
        EXPECT_EQ(menu.shows("Screen off"), has_screen_off_and_buttons);
        EXPECT_EQ(menu.shows("Record button"), has_screen_off_and_buttons);
    }
}

TEST(ScreenOff, DarkensARecordingUntilAKeyIsPressed)
{
    Quillory app;
    app.set_microphone(noise(8000, 100));
    app.start();
    app.choose("Menu", "Screen off", "After 10 seconds");
    app.choose("Menu", "Format", "WAV 8 kHz", "Record");
    // Most of the ten seconds pass without a look at the screen, and the wait below covers the
    // rest.
    let_pass(9);
    app.await("a black screen", [&] { return app.screen().is_black(); });
    // The file still grows while the screen is black, so only the display is off.
    app.await_growth(app.only_recording());
    app.press("up");
    EXPECT_TRUE(app.shows("Stop"));
}

} // namespace
