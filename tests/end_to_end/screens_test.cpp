#include "support/quillory.h"
#include "support/x_server.h"

namespace {

using Handheld = std::tuple<std::string, std::string>;

class Screens : public testing::TestWithParam<Handheld> {
protected:
    test::Quillory app{get<0>(GetParam()), {{"QUILLORY_SCREEN", get<1>(GetParam())}}};
};

std::string handheld_name(const testing::TestParamInfo<Handheld>& info)
{
    return get<0>(info.param) + '_' + get<1>(info.param);
}

using testing::Combine;
using testing::Values;
INSTANTIATE_TEST_SUITE_P(PocketPC, Screens,
                         Combine(Values("pocketpc", "pocketpc2003"),
                                 Values("240x320", "320x240", "240x240", "480x640", "640x480")),
                         handheld_name);
INSTANTIATE_TEST_SUITE_P(Smartphone, Screens,
                         Combine(Values("smartphone", "smartphone2003"),
                                 Values("176x220", "240x320")),
                         handheld_name);

// Words are found only when they are whole, so this also shows that nothing clips or covers them.
TEST_P(Screens, EachOpensAndCanBeRead)
{
    app.start();
    app.await("Press Record to make one.");

    app.choose("Menu", "About");
    app.await("BRELVIK Quillory v1.2");
    app.await("BRELVIK on the web");
    app.tap_on("OK");

    app.add_recording("Talk.wav", test::noise(8000, 600));
    app.choose("Menu", "Arrange", "Refresh");
    EXPECT_FALSE(app.shows("No recordings yet"));

    app.press("enter");
    app.choose("Rename");
    app.type("a/b");
    app.press("enter");
    app.await("\"Talk.wav\"");
    app.press("enter");

    app.press("enter");
    app.choose("Delete");
    app.await("Do you want to delete");
    app.tap_on("No");

    app.press("enter");
    app.choose("Play", "Pause");
    app.await("8kHz 16bit 128kbps");
    app.await("PAUSE");
    app.await("Volume");

    app.choose("Stop", "Record");
    app.await("REC");
    app.await("Voice activation off");
    app.await("Boost off");
}

/// How tall the shell draws beside the forms: the soft key's caption and a menu's entry, each
/// against the list's heading.
struct ShellBesideForms {
    double soft_key = 0;
    double menu = 0;
};

ShellBesideForms measure(test::Quillory& app, const std::string& screen)
{
    app.device().set("QUILLORY_SCREEN", screen);
    app.start();
    const double heading = app.await("My Quillory").height();
    const double soft_key = app.await("Menu").height();
    app.choose("Menu");
    const double menu = app.await("Arrange").height();
    app.press("escape");
    app.exit();
    return {soft_key / heading, menu / heading};
}

// The title bar is as tall as the bar with the soft keys, and its caption in the same type.
TEST(Shell, GrowsWithTheFormsOnEveryScreenOfTheSkin)
{
    // Words are read up to a size that twice the usual screen reaches; the bars of larger screens
    // are measured by the device's own test.
    const struct {
        std::string model;
        std::string base;
        std::vector<std::string> scaled;
    } cases[] = {
        {"pocketpc", "240x320", {"480x640"}},     {"pocketpc", "320x240", {"640x480"}},
        {"pocketpc", "240x240", {"480x480"}},     {"pocketpc", "176x220", {"352x440"}},
        {"pocketpc2003", "176x220", {"352x440"}}, {"smartphone", "176x220", {"352x440"}},
        {"smartphone", "240x320", {"480x640"}},
    };
    for (const auto& [model, base, scaled] : cases) {
        test::Quillory app(model);
        const ShellBesideForms usual = measure(app, base);
        for (const std::string& screen : scaled) {
            const ShellBesideForms shell = measure(app, screen);
            // Type of another size is drawn a pixel or so wider or narrower.
            constexpr double tolerance = 0.15;
            EXPECT_NEAR(shell.soft_key, usual.soft_key, tolerance * usual.soft_key)
                << model << ' ' << screen;
            EXPECT_NEAR(shell.menu, usual.menu, tolerance * usual.menu) << model << ' ' << screen;
        }
    }
}

TEST(Skin, TheDesktopsWindowHasTheProgramsNameAndIcon)
{
    const test::XServer server;
    test::Quillory app("pocketpc", {{"QUILLORY_DISPLAY", "x11"}});
    app.start();
    const unsigned long window = server.await_window("Quillory");
    EXPECT_TRUE(test::eventually([&] { return server.has_icon(window); }));
}

TEST(Skin, ATapCannotTurnAnIndicatorOver)
{
    test::Quillory app;
    app.add_recording("Talk.wav", test::noise(8000, 600));
    app.start();
    app.press("enter");
    app.choose("Play");
    app.tap_on("Volume");
    EXPECT_TRUE(app.shows("Volume"));

    app.choose("Stop", "Record");
    app.tap_on("Voice activation off");
    EXPECT_TRUE(app.shows("Voice activation off"));
}

TEST(Skin, TheButtonsBesideTheClockStepThroughTheList)
{
    test::Quillory app;
    app.add_recording("a.wav", test::noise(8000, 600));
    app.add_recording("b.wav", test::noise(11025, 600));
    app.start();
    app.press("enter");
    app.choose("Play");

    app.tap({432, 284});
    app.await("11kHz 16bit 176kbps");
    app.tap({48, 284});
    app.await("8kHz 16bit 128kbps");
}

} // namespace
