/*
 * Runs files, folder walks and the listing of cards against a scratch device on the host's file
 * system. Content is written through the code under test and read back with the test helpers, or
 * the other way round. Walks report to a Finder, whose answers steer them.
 */
#include "base/files/file.h"
#include "base/files/file_info.h"
#include "base/files/file_system.h"
#include "base/text/strings.h"
#include "support/scratch_device.h"

#include <gtest/gtest.h>

namespace os {
namespace {

// Taking a temporary means that the file is closed at the end of the calling statement, before its
// content is checked.
size_t write(File&& file, std::string_view text)
{
    return file.write(std::as_bytes(std::span(text)));
}

// Records a walk as text, with folders in brackets, so that one comparison covers both content and
// order. Returning false at stop.lng ends the walk of that folder.
struct Trail final : Finder {
    bool on_file(const std::u16string& path) override
    {
        text += liba::wide_to_ansi(path) + ' ';
        return !path.ends_with(u"stop.lng");
    }

    bool on_directory(const std::u16string& path) override
    {
        text += '[' + liba::wide_to_ansi(path) + "] ";
        return true;
    }

    std::string text;
};

TEST(File, EachModeTreatsTheOldContentInItsOwnWay)
{
    const test::ScratchDevice device;
    // Each step starts from the content the previous one left, so their order matters. ReadWrite
    // starts at the front without truncating: "X" over "abcde" gives "Xbcde".
    const std::tuple<File::Mode, std::string, std::string> steps[] = {
        {File::Mode::Append, "abc", "abc"},
        {File::Mode::Append, "de", "abcde"},
        {File::Mode::ReadWrite, "X", "Xbcde"},
        {File::Mode::Read, "YY", "Xbcde"},
        // A new file only: one that is there stays as it is.
        {File::Mode::Create, "Z", "Xbcde"}};
    for (const auto& [mode, written, content] : steps) {
        write(File(u"%my_documents%/f", mode), written);
        EXPECT_EQ(test::read_file(device.path("My Documents/f")), content);
    }
}

TEST(File, MovesBeyondItsEndButNotBeforeItsStart)
{
    const test::ScratchDevice device;
    File file(u"/f", File::Mode::Create);
    EXPECT_EQ(file.skip(10), 10);
    // From 10, going back 11 would lead to -1, so the file stays where it is.
    EXPECT_EQ(file.skip(-11), 0);
    // 10 + INT64_MAX would overflow and must be refused too.
    EXPECT_EQ(file.skip(INT64_MAX), 0);
    // Nothing was written, so this lengthens the file to 4 bytes and also pulls the position back
    // from 10.
    EXPECT_TRUE(file.truncate(4));
    EXPECT_EQ(std::pair(file.size(), file.get_position()), std::pair(4L, 4L));
}

TEST(File, OneThatIsMissingRefusesEverything)
{
    const test::ScratchDevice device;
    File file(u"/missing", File::Mode::Read);
    std::byte buffer[1];
    EXPECT_FALSE(file.is_ok());
    EXPECT_EQ(file.read(buffer) + file.size() + file.skip(1), 0);
    EXPECT_FALSE(file.set_position(0) || file.truncate(0) || file.flush());

    const FileInfo info(u"/missing");
    EXPECT_FALSE(info.exists() || FileInfo(u"").exists());
    EXPECT_EQ(info.creation_time().year(), 1601);
}

TEST(FileSystem, WalksFilesFirstAndStopsOneFolderOnly)
{
    const test::ScratchDevice device;
    create_directories(u"/t/a/deep/");
    for (const char* name : {"t/z.LNG", "t/z.lng.txt", "t/a/stop.lng", "t/a/t.lng", "t/b/c.lng"})
        test::write_file(device.path(name), "");

    Trail flat;
    walk_folder(flat, u"\\t", u"*.lng", u"*", Recurse::No);
    EXPECT_EQ(flat.text, R"(\t\z.LNG [\t\a] [\t\b] )");

    Trail deep;
    walk_folder(deep, u"\\t", u"*.lng", u"*", Recurse::Yes);
    // After stop.lng neither t.lng nor the folder deep is reported, yet the walk goes on with its
    // sibling b.
    EXPECT_EQ(deep.text, R"(\t\z.LNG [\t\a] \t\a\stop.lng [\t\b] \t\b\c.lng )");
    EXPECT_TRUE(FileInfo(u"/t/a/deep").exists());
}

TEST(FileSystem, FoldersAndLinksAtTheTopAreCards)
{
    const test::ScratchDevice device;
    test::write_file(device.outside("stick/x"), "");
    test::write_file(device.path("My/x"), "");
    test::write_file(device.path("contacts.vcf"), "");
    std::filesystem::create_directory_symlink(device.outside("stick"), device.path("Stick"));
    std::filesystem::create_directory_symlink(device.outside("gone"), device.path("Pulled"));

    Trail cards;
    find_drives(cards);
    // A plain file at the top is no card, nor is a link whose target is gone.
    EXPECT_EQ(cards.text, R"([\My] [\Stick] )");
    EXPECT_GT(free_space(u"\\Stick"), 0);
    EXPECT_EQ(free_space(u"\\Pulled"), 0);
}

} // namespace
} // namespace os
