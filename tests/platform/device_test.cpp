/*
 * Sets environment variables on a scratch device and checks what the program makes of them: the
 * model, the screen, the sound ports and the folder it lives in. `scratch.set` has the settings
 * read again at once, so a bad value ends the process inside that very call. Such calls therefore
 * run in a death test, whose child process exits while the parent keeps its old settings. The last
 * test covers faults that are reported once for each file.
 */
#include "platform/device/device.h"
#include "platform/shell/work_area.h"
#include "support/scratch_device.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace platform {
namespace {

TEST(Device, FollowsTheEnvironment)
{
    // Only the first colon separates the kind from the name, so a folder's name may hold colons
    // itself: `dir:a:b` gives the folder `a:b`.
    const test::ScratchDevice scratch(
        {{"QUILLORY_MODEL", "smartphone2003"}, {"QUILLORY_SPEAKER", "dir:a:b"}});

    EXPECT_EQ(device().edition, Edition::Smartphone);
    EXPECT_EQ(device().system_version, 4);
    EXPECT_EQ(device().screen, (Size{240, 320}));
    EXPECT_EQ(device().speaker.kind, SoundPort::Kind::Folder);
    EXPECT_EQ(device().speaker.name, "a:b");
}

TEST(Device, MakesItsFoldersForItsOwnerAloneWhateverTheUmask)
{
    test::ScratchDevice scratch;
    const auto root = scratch.outside("data/quillory");
    // A umask of 0 takes no permission away, so the folders show exactly the mode they were made
    // with. With a stricter umask the test could pass by luck. The old value comes back before the
    // checks, as it belongs to the whole process.
    const auto previous = umask(0);
    scratch.set("QUILLORY_DEVICE", root);
    umask(previous);

    // The parent, `data`, did not exist either, so it has to be made with the same permissions.
    for (const auto& folder : {root.parent_path(), root, root / "Windows/StartUp",
                               root / "Program Files/Quillory", root / "My Documents"}) {
        EXPECT_EQ(std::filesystem::status(folder).permissions(), std::filesystem::perms::owner_all)
            << folder;
    }
}

TEST(Device, NamesAVariableThatMakesNoSense)
{
    test::ScratchDevice scratch;
    // The screens fail for different reasons: a missing height, something left over after the
    // height, and a zero width with a height too large for an `int`. Nothing can be made below
    // /dev/null, because it is no folder.
    const std::pair<std::string, std::string> cases[] = {
        {"QUILLORY_MODEL", "tablet"},    {"QUILLORY_SCREEN", "240"},
        {"QUILLORY_SCREEN", "240x320x"}, {"QUILLORY_SCREEN", "0x99999999999"},
        {"QUILLORY_DISPLAY", "paper"},   {"QUILLORY_MIC", "none"},
        {"QUILLORY_SPEAKER", "dir:"},    {"QUILLORY_DEVICE", "/dev/null/x"},
    };
    for (const auto& [name, value] : cases) {
        // The pattern spans the whole of the error output, so a second line would fail the test.
        EXPECT_EXIT(scratch.set(name, value), testing::ExitedWithCode(1),
                    "^quillory: " + name + " takes [^\n]*\n$");
    }
}

TEST(Device, LivesWithTheUsersDataUnlessItIsToldWhere)
{
    test::ScratchDevice scratch;
    const auto home = scratch.outside("home");
    const auto data = scratch.outside("data");
    const struct {
        std::string home;
        std::string data_home;
        std::filesystem::path folder;
    } cases[] = {
        {home, data, data / "quillory"},
        {home, "", home / ".local/share/quillory"},
        // Relative to each folder that it starts in, it would lose its recordings on the way.
        {home, "data", home / ".local/share/quillory"},
    };
    // An empty value counts as not set, so the folder is worked out from the two variables below.
    const test::ScopedVariable unset("QUILLORY_DEVICE", "");
    for (const auto& [home_variable, data_home, folder] : cases) {
        // HOME has to be in place before the next line, because `scratch.set` is what makes the
        // device read its environment again.
        const test::ScopedVariable home_is("HOME", home_variable);
        scratch.set("XDG_DATA_HOME", data_home);
        EXPECT_EQ(device().folder, folder) << data_home;
        EXPECT_TRUE(std::filesystem::is_directory(folder / "My Documents"));
    }

    // Never a folder at the root of the file system, or one where it happens to start.
    scratch.set("XDG_DATA_HOME", "");
    // An empty HOME would lead to a folder at the root, and a relative one to a folder that
    // depends on where the program starts.
    for (const char* no_home : {"", "home"}) {
        const test::ScopedVariable home_is("HOME", no_home);
        EXPECT_EXIT(reload_device(), testing::ExitedWithCode(1), "^quillory: HOME takes [^\n]*\n$");
    }
    const test::ScopedVariable home_is("HOME", "/dev/null");
    EXPECT_EXIT(
        reload_device(), testing::ExitedWithCode(1),
        "^quillory: HOME takes a folder in which .local/share/quillory exists or can be made\n$");
}

TEST(Device, ItsBarsGrowWithTheScreenAsAScaledSkinDoes)
{
    // A Pocket PC's bar is 26 pixels times the scale, and the scale stays at 4 even for 4096x4096.
    // A Smartphone's bar depends on the screen's family too: 352x440 and 480x640 both have scale
    // 2, yet their bars are 2 * 20 = 40 and 2 * 27 = 54 high.
    const struct {
        std::string model;
        std::string screen;
        int scale;
        int bar_height;
    } cases[] = {
        {"pocketpc", "240x320", 1, 26},      {"pocketpc", "176x220", 1, 26},
        {"pocketpc", "352x440", 2, 52},      {"pocketpc", "640x480", 2, 52},
        {"pocketpc", "528x660", 3, 78},      {"pocketpc", "720x720", 3, 78},
        {"pocketpc", "960x720", 3, 78},      {"pocketpc", "720x960", 3, 78},
        {"pocketpc2003", "704x880", 4, 104}, {"pocketpc", "960x1280", 4, 104},
        {"pocketpc", "1280x960", 4, 104},    {"pocketpc", "4096x4096", 4, 104},
        {"pocketpc", "241x320", 1, 26},      {"pocketpc", "128x128", 1, 26},
        {"smartphone", "176x220", 1, 20},    {"smartphone", "352x440", 2, 40},
        {"smartphone", "240x320", 1, 27},    {"smartphone2003", "480x640", 2, 54},
    };
    test::ScratchDevice scratch;
    for (const auto& [model, screen, scale, height] : cases) {
        // The screen is cleared before the model changes, so that a new model never meets the
        // screen of the row before, which it may refuse.
        scratch.set("QUILLORY_SCREEN", "");
        scratch.set("QUILLORY_MODEL", model);
        scratch.set("QUILLORY_SCREEN", screen);
        EXPECT_EQ(screen_scale(), scale) << model << ' ' << screen;
        EXPECT_EQ(bar_height(), height) << model << ' ' << screen;
    }
}

TEST(Device, TakesOnlyAScreenOnWhichItsTitleBarAndSoftKeysShow)
{
    // For a Smartphone the width decides in these rows: 176, 240 and their doubles are taken,
    // while 128, 241, 320 and 640 are refused. A height of only 128 is still taken at a width of
    // 176.
    const struct {
        std::string model;
        std::string screen;
        bool is_taken;
    } cases[] = {
        {"pocketpc", "176x220", true},    {"pocketpc2003", "4096x128", true},
        {"smartphone", "176x128", true},  {"smartphone2003", "240x240", true},
        {"smartphone", "352x440", true},  {"smartphone2003", "480x640", true},
        {"smartphone", "320x240", false}, {"smartphone2003", "640x480", false},
        {"smartphone", "241x320", false}, {"smartphone2003", "128x128", false},
    };
    test::ScratchDevice scratch;
    for (const auto& [model, screen, is_taken] : cases) {
        scratch.set("QUILLORY_SCREEN", "");
        scratch.set("QUILLORY_MODEL", model);
        if (is_taken) {
            scratch.set("QUILLORY_SCREEN", screen);
            EXPECT_GT(bar_height(), 0) << model << ' ' << screen;
        } else {
            EXPECT_EXIT(scratch.set("QUILLORY_SCREEN", screen), testing::ExitedWithCode(1),
                        "^quillory: QUILLORY_SCREEN takes [^\n]* Smartphone [^\n]*\n$")
                << model << ' ' << screen;
        }
    }
}

TEST(Device, SaysAFaultOnceForEachFileAndAgainWhenItComesBack)
{
    const test::ScratchDevice device;
    test::write_file(device.path("a.txt"), "");
    ReportOnce report;
    const auto said = [&](const std::vector<std::u16string_view>& paths) {
        testing::internal::CaptureStderr();
        for (const std::u16string_view path : paths)
            report(path, "fault");
        return testing::internal::GetCapturedStderr();
    };

    // Four reports give two lines: `/A.TXT` is the same file as `\a.txt`, since case and the kind
    // of slash don't count, and `\b.txt` is reported although it was never written.
    EXPECT_EQ(said({u"\\a.txt", u"/A.TXT", u"\\b.txt", u"\\a.txt"}),
              "quillory: fault\nquillory: fault\n");
    report.mended(u"\\a.txt");
    // Only `\a.txt` was mended, so it is reported again while `\b.txt` stays silent.
    EXPECT_EQ(said({u"\\a.txt", u"\\b.txt"}), "quillory: fault\n");

    // The same name on another device is another file.
    const test::ScratchDevice other;
    EXPECT_EQ(said({u"\\a.txt"}), "quillory: fault\n");
}

} // namespace
} // namespace platform
