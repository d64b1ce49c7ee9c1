#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/text/convert.h"
#include "base/text/strings.h"
#include "support/scratch_device.h"

#include <gmock/gmock.h>

namespace os {
namespace {

namespace fs = std::filesystem;

struct Tally final : Finder {
    bool on_file(const std::u16string& path) override
    {
        files.push_back(liba::wide_to_ansi(liba::path_file_name(path)));
        return true;
    }

    std::vector<std::string> files;
};

/// Links in "t", which holds x.lng and sub/y.lng, each to a target as seen from the link's folder.
struct Loop {
    const char* name;
    std::vector<std::pair<const char*, const char*>> links;
};

class LinksBack : public testing::TestWithParam<Loop> {};

TEST_P(LinksBack, EndAtOnceAndShowNothingTwice)
{
    const test::ScratchDevice device;
    test::write_file(device.path("t/x.lng"), "");
    test::write_file(device.path("t/sub/y.lng"), "");
    for (const auto& [link, target] : GetParam().links)
        fs::create_directory_symlink(target, device.path(link));

    Tally tally;
    walk_folder(tally, u"\\t", u"*.lng", u"*", Recurse::Yes);
    EXPECT_THAT(tally.files, testing::UnorderedElementsAre("x.lng", "y.lng"));
}

INSTANTIATE_TEST_SUITE_P(
    , LinksBack,
    testing::Values(Loop{"ToItself", {{"t/again", "."}}}, Loop{"ToItsParent", {{"t/sub/up", ".."}}},
                    // Each level of the walk branches in two, which without an end is 2^40 walks.
                    Loop{"TwiceToItself", {{"t/again", "."}, {"t/more", "."}}},
                    Loop{"ThroughAnotherPath", {{"t/also", "sub"}}}),
    [](const auto& loop) { return std::string(loop.param.name); });

TEST(Walk, GivesUpAfterItsBoundOfFolders)
{
    const test::ScratchDevice device;
    // Each folder holds one file, which so tells that the folder was walked.
    for (size_t i = 0; i < max_folder_looks; ++i)
        test::write_file(device.path("t/" + std::to_string(i) + "/f"), "");

    Tally tally;
    testing::internal::CaptureStderr();
    walk_folder(tally, u"\\t", u"*", u"*", Recurse::Yes);
    walk_folder(tally, u"\\", u"*", u"*", Recurse::Yes);
    const std::string said = testing::internal::GetCapturedStderr();
    // The look for "t" is one of them.
    EXPECT_EQ(tally.files.size(), max_folder_looks - 1);
    EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
}

TEST(Walk, CountsTheFoldersThatAreNotThereTowardsItsBound)
{
    const test::ScratchDevice device;
    test::write_file(device.path("t/x.lng"), "");

    Tally tally;
    testing::internal::CaptureStderr();
    for (size_t i = 0; i < max_folder_looks; ++i)
        walk_folder(tally, u"\\missing " + liba::chars_of(i), u"*", u"*", Recurse::No);
    walk_folder(tally, u"\\t", u"*", u"*", Recurse::No);
    testing::internal::GetCapturedStderr();
    EXPECT_THAT(tally.files, testing::IsEmpty());
}

} // namespace
} // namespace os
