/*
 * Tries the file calls of the device against a real folder of the host: how names are looked up,
 * which opens and moves are refused, and what is left when a save or move breaks off. Device paths
 * go in as UTF-16, and the result is then read through the host's own file system. Full disks and
 * kills are played out in child processes, so that the test itself lives on.
 */
#include "platform/files/file.h"
#include "platform/files/folders.h"
#include "platform/files/storage.h"
#include "support/scratch_device.h"

#include <gmock/gmock.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Has one recording in place before each test. `recording` is made from `device` and has to follow
// it.
class Storage : public testing::Test {
protected:
    Storage() { test::write_file(recording, "sound"); }

    test::ScratchDevice device;
    const fs::path recording = device.path("My Documents/a.wav");
};

/// A card on another file system than the device's, if this machine has one.
class StorageWithCard : public Storage {
protected:
    void SetUp() override
    {
        if (!fs::is_directory("/dev/shm"))
            GTEST_SKIP() << "no second file system";
        // Holds until the end of this function, so the folder that `emplace` makes lands on the
        // second file system. That is also why `card` is optional and not made with the fixture.
        const test::ScopedVariable in_memory("TMPDIR", "/dev/shm");
        fs::create_directory_symlink(card.emplace().path(), device.path("Card"));
    }

    std::optional<test::TemporaryFolder> card;
};

TEST_F(Storage, NamesIgnoreCaseAlsoOutsideAscii)
{
    EXPECT_EQ(host_path(u"\\my documents\\A.WAV"), recording);
    // "New" does not exist, so it keeps its spelling, while the folder before it takes the stored
    // one.
    EXPECT_EQ(host_path(u"/WINDOWS/../my documents/./New"), device.path("My Documents/New"));

    ASSERT_TRUE(replace_file(u"\\windows\\Ärger 日本🎙", "x"));
    EXPECT_TRUE(fs::exists(device.path("Windows/Ärger 日本🎙")));
    EXPECT_EQ(read_kept_file(u"\\windows\\äRGER 日本🎙", largest_text_file).content, "x");
    EXPECT_EQ(list_folder(u"\\Windows").back().name, u"Ärger 日本🎙");
}

TEST_F(Storage, RefusesForbiddenNamesAndPathsThatLeadOut)
{
    for (const char16_t* path : {u"..", u"\\..\\x", u"\\Windows/../../x", u"\\a:b", u"\\a*",
                                 u"\\a?", u"\\\"a", u"\\a|b", u"\\<a>", u"\\a\nb"})
        EXPECT_FALSE(host_path(path));
    // The length is given because a view made from the literal alone would end at the null
    // character.
    EXPECT_FALSE(host_path(std::u16string_view(u"\\..\0x", 5)));
}

TEST_F(Storage, ANameSpelledAsStoredScansNoFolder)
{
    // Does not block, so that `read` returns a negative number when no event has come. IN_OPEN
    // also reports the opening of the folder itself, which listing it requires.
    const Descriptor watch(inotify_init1(IN_NONBLOCK));
    ASSERT_GE(inotify_add_watch(watch.get(), recording.parent_path().c_str(), IN_OPEN), 0);
    char events[256];

    ASSERT_TRUE(GetFileAttributesEx(u"\\My Documents\\a.wav"));
    EXPECT_LT(read(watch.get(), events, sizeof events), 0);
    // Differs in case, so the folder has to be searched. This also proves that the watch works.
    ASSERT_TRUE(GetFileAttributesEx(u"\\My Documents\\A.wav"));
    EXPECT_GT(read(watch.get(), events, sizeof events), 0);
}

TEST_F(Storage, AFileBeingWrittenCanOnlyBeRead)
{
    const auto* path = u"\\My Documents\\a.wav";
    auto writer = File::open(path, OpenMode::ReadWrite);

    EXPECT_FALSE(DeleteFile(path));
    // `MoveFile` returns an error code, so true means refused, whereas false does for
    // `DeleteFile`.
    EXPECT_TRUE(MoveFile(path, u"\\b.wav"));
    EXPECT_FALSE(File::open(path, OpenMode::Create));
    EXPECT_EQ(read_kept_file(path, largest_text_file).content, "sound");

    // Closing the writer is what lifts the ban.
    writer.reset();
    EXPECT_TRUE(DeleteFile(path));
}

TEST_F(Storage, OnlyRegularFilesOpen)
{
    // Opening a pipe in the ordinary way would wait for a writer and hang the test.
    ASSERT_EQ(mkfifo(device.path("pipe.wav").c_str(), 0600), 0);
    EXPECT_FALSE(File::open(u"\\pipe.wav", OpenMode::Read));
    EXPECT_FALSE(File::open(u"\\Windows", OpenMode::Read));
}

TEST_F(Storage, AMoveNeverReplacesButMayChangeCase)
{
    test::write_file(device.path("b.wav"), "other");
    EXPECT_EQ(MoveFile(u"\\My Documents\\a.wav", u"\\B.WAV"), std::errc::file_exists);
    EXPECT_EQ(test::read_file(device.path("b.wav")), "other");

    // The new name finds the source itself when case is ignored, which must not count as a file in
    // the way.
    EXPECT_FALSE(MoveFile(u"\\My Documents\\a.wav", u"\\My Documents\\A.wav"));
    EXPECT_THAT(list_folder(u"\\My Documents"),
                testing::ElementsAre(testing::Field(&FolderEntry::name, u"A.wav")));
}

TEST_F(StorageWithCard, AMoveKeepsItsSourceUntilTheCopyIsWhole)
{
    // Runs in a child, so the limit of 2 bytes per file does not outlast it. The 5 bytes of
    // "sound" cannot be copied, and the child exits with 0 if the move reports that.
    EXPECT_EXIT(
        {
            const rlimit full_disk({2, 2});
            setrlimit(RLIMIT_FSIZE, &full_disk);
            const auto error = MoveFile(u"\\My Documents\\a.wav", u"\\card\\a.wav");
            _exit(error ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    // The half-written copy is gone, and the recording is still there for the move below.
    EXPECT_TRUE(fs::is_empty(card->path()));

    EXPECT_FALSE(MoveFile(u"\\My Documents\\a.wav", u"\\card\\a.wav"));
    EXPECT_EQ(test::read_file(card->path() / "a.wav"), "sound");
    EXPECT_FALSE(fs::exists(recording));
}

/// Sorted, as `list_folder` gives them.
std::vector<std::u16string> names_in(std::u16string_view folder)
{
    std::vector<std::u16string> names;
    for (const FolderEntry& entry : list_folder(folder))
        names.push_back(entry.name);
    return names;
}

TEST_F(Storage, ASaveWritesThroughNoPlantedLinkAndLeavesNoDraft)
{
    const fs::path victim = device.outside("victim");
    test::write_file(victim, "the user's own");
    fs::create_symlink(victim, device.path(".draft-00000000000000aa"));
    const auto before = names_in(u"\\");

    ASSERT_TRUE(replace_file(u"\\saved", "first"));
    ASSERT_TRUE(replace_file(u"\\saved", "second"));
    // Saves under a limit of 2 bytes in a child, which exits with 0 if the save fails. "second"
    // then has to be what is left.
    EXPECT_EXIT(
        {
            const rlimit full_disk({2, 2});
            setrlimit(RLIMIT_FSIZE, &full_disk);
            _exit(replace_file(u"\\saved", "third") ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");

    EXPECT_EQ(test::read_file(victim), "the user's own");
    EXPECT_EQ(test::read_file(device.path("saved")), "second");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(device.path("saved"))));
    auto expected = before;
    // `list_folder` sorts its entries, so the new name goes in where that order puts it. One more
    // draft in the folder would make the lists differ.
    expected.insert(std::ranges::lower_bound(expected, u"saved"), u"saved");
    EXPECT_EQ(names_in(u"\\"), expected);
}

TEST_F(StorageWithCard, AMoveWritesThroughNoPlantedLink)
{
    const fs::path victim = device.outside("victim");
    test::write_file(victim, "the user's own");
    // The card is on another file system, so the move has to write a copy there, next to this
    // link.
    fs::create_symlink(victim, card->path() / ".draft-00000000000000aa");

    EXPECT_FALSE(MoveFile(u"\\My Documents\\a.wav", u"\\card\\a.wav"));
    EXPECT_EQ(test::read_file(victim), "the user's own");
    EXPECT_EQ(test::read_file(card->path() / "a.wav"), "sound");
    EXPECT_THAT(names_in(u"\\card"), testing::ElementsAre(u".draft-00000000000000aa", u"a.wav"));
}

TEST_F(Storage, AProcessKilledWhileSavingLeavesAWholeFile)
{
    // The two differ in length and in letter, so a file that is cut short or mixed equals neither.
    const std::string versions[] = {std::string(300'000, 'a'), std::string(200'000, 'b')};
    for (int round = 0; round < 10; ++round) {
        ASSERT_TRUE(replace_file(u"\\saved", versions[0]));
        const pid_t saver = fork();
        if (saver == 0) {
            // Does not end by itself; the child saves until it is killed.
            for (int i = 0;; ++i)
                replace_file(u"\\saved", versions[i % 2]);
        }

        // Waits for the second version, so that the kill falls among saves under way and not
        // before the first.
        const bool has_saved = test::eventually([&] {
            const std::string seen = test::read_file(device.path("saved"));
            EXPECT_TRUE(seen == versions[0] || seen == versions[1]);
            return seen == versions[1];
        });
        // Comes before the ASSERT, which would return from the test and leave the child running.
        kill(saver, SIGKILL);
        waitpid(saver, nullptr, 0);
        ASSERT_TRUE(has_saved);
        const std::string left = test::read_file(device.path("saved"));
        EXPECT_TRUE(left == versions[0] || left == versions[1]);
    }
}

} // namespace
} // namespace platform
