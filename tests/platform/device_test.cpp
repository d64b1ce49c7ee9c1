#include "platform/device/device.h"
#include "support/scratch_device.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace platform
