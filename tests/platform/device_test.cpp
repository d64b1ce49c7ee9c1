#include "platform/device/device.h"
#include "platform/shell/work_area.h"
#include "support/scratch_device.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace platform {
namespace {

TEST(Device, FollowsTheEnvironment)
{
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
    const auto previous = umask(0);
    scratch.set("QUILLORY_DEVICE", root);
    umask(previous);

    for (const auto& folder : {root.parent_path(), root, root / "Windows/StartUp",
                               root / "Program Files/Quillory", root / "My Documents"}) {
        EXPECT_EQ(std::filesystem::status(folder).permissions(), std::filesystem::perms::owner_all)
            << folder;
    }
}

TEST(Device, NamesAVariableThatMakesNoSense)
{
    test::ScratchDevice scratch;
    const std::pair<std::string, std::string> cases[] = {
        {"QUILLORY_MODEL", "tablet"},    {"QUILLORY_SCREEN", "240"},
        {"QUILLORY_SCREEN", "240x320x"}, {"QUILLORY_SCREEN", "0x99999999999"},
        {"QUILLORY_DISPLAY", "paper"},   {"QUILLORY_MIC", "none"},
        {"QUILLORY_SPEAKER", "dir:"},    {"QUILLORY_DEVICE", "/dev/null/x"},
    };
    for (const auto& [name, value] : cases) {
        EXPECT_EXIT(scratch.set(name, value), testing::ExitedWithCode(1),
                    "^quillory: " + name + " takes [^\n]*\n$");
    }
}

TEST(Device, TakesOnlyAScreenOnWhichItsTitleBarAndSoftKeysShow)
{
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

    EXPECT_EQ(said({u"\\a.txt", u"/A.TXT", u"\\b.txt", u"\\a.txt"}),
              "quillory: fault\nquillory: fault\n");
    report.mended(u"\\a.txt");
    EXPECT_EQ(said({u"\\a.txt", u"\\b.txt"}), "quillory: fault\n");

    // The same name on another device is another file.
    const test::ScratchDevice other;
    EXPECT_EQ(said({u"\\a.txt"}), "quillory: fault\n");
}

} // namespace
} // namespace platform
