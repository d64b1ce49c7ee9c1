/*
 * Checks that the stamp of a folder changes when a name in it comes, goes or changes, and stays
 * the same when something changes deeper down.
 */
#include "platform/files/storage.h"
#include "support/scratch_device.h"

#include <gmock/gmock.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

/// Once the file system's clock has moved on from the last change.
FolderStamp settled_stamp(std::u16string_view folder)
{
    std::optional<FolderStamp> stamp;
    // `stamp_of` gives nothing while the last change is too recent, so it is asked again until it
    // does. If it never does, the failure is noted and an empty stamp returned.
    EXPECT_TRUE(test::eventually([&] { return (stamp = stamp_of(folder)).has_value(); }));
    return stamp.value_or(FolderStamp{});
}

TEST(FolderStamp, DiffersWithEachChangeOfTheNamesInTheFolderOnly)
{
    const test::ScratchDevice device;
    fs::create_directories(device.path("Card/My Documents"));
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a new folder", [&] { fs::create_directory(device.path("New")); }},
        {"a renamed one", [&] { fs::rename(device.path("New"), device.path("Newer")); }},
        {"a link", [&] { fs::create_directory_symlink("Card", device.path("Link")); }},
        {"a link taken away", [&] { fs::remove(device.path("Link")); }},
        {"a folder taken away", [&] { fs::remove(device.path("Newer")); }}};

    for (const auto& [what, change] : changes) {
        const FolderStamp before = settled_stamp(u"\\");
        // Two folders below the root: it changes "My Documents", but no name in the root itself.
        test::write_file(device.path("Card/My Documents/a.wav"), what);
        EXPECT_EQ(settled_stamp(u"\\"), before) << what;
        change();
        EXPECT_NE(settled_stamp(u"\\"), before) << what;
    }
    // Neither a file nor a folder that does not exist has a stamp.
    EXPECT_FALSE(stamp_of(u"\\Card\\My Documents\\a.wav"));
    EXPECT_FALSE(stamp_of(u"\\Pulled"));
}

} // namespace
} // namespace platform
