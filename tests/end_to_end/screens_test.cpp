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
