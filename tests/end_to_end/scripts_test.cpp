#include "support/quillory.h"

namespace {

namespace fs = std::filesystem;

test::Outcome run_script(const std::string& name)
{
    return test::run({test::source_path("scripts/" + name), test::build_path("")});
}

TEST(Scripts, InstallingRenewsTheAssetsAndLeavesTheUsersFilesAlone)
{
    test::ScratchDevice device;
    const fs::path program = device.path("Program Files/Quillory");
    const auto own_files = {"Settings.xml", "Mine.lng", "skins/alternative/alternative.skin"};
    for (const char* name : own_files)
        test::write_file(program / name, "mine");
    test::write_file(program / "English.lng", "stale");

    const test::Outcome outcome = run_script("install-assets");
    ASSERT_EQ(outcome.status, 0) << outcome.output;

    for (const char* name : own_files)
        EXPECT_EQ(test::read_file(program / name), "mine") << name;
    const fs::path assets = test::build_path("assets");
    for (const auto& asset : fs::recursive_directory_iterator(assets)) {
        if (!asset.is_regular_file())
            continue;
        const fs::path installed = program / asset.path().lexically_relative(assets);
        EXPECT_TRUE(test::read_file(installed) == test::read_file(asset)) << installed;
    }
}

TEST(Scripts, TheDemonstrationNamesItsRecordingAndScreenshots)
{
    const test::TemporaryFolder folder;
    const test::ScopedVariable temporary("TMPDIR", folder.path());
    const test::Outcome outcome = run_script("demo");
    ASSERT_EQ(outcome.status, 0) << outcome.output;

    const auto path_after = [&](const std::string& heading) {
        const size_t start = outcome.output.find('/', outcome.output.find(heading));
        return outcome.output.substr(start, outcome.output.find('\n', start) - start);
    };
    EXPECT_GT(test::seconds_of(test::read_sound(path_after("The recording:"))), 1.0);
    EXPECT_TRUE(test::Screenshot(path_after("The screenshots:")).shows("My Quillory"));
}

} // namespace
