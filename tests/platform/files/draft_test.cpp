/*
 * Checks that files saved or moved by way of a draft, which gets its final name once it is
 * written, leave other files alone. The tests plant links, pipes and strangers' files under the
 * names that a draft has or wants, one of them from a second thread, and then look at a file
 * outside the device. A draft comes from `Draft::create`, is given its name by `name_as_new` or
 * `name_replacing`, and goes with its object if it got none.
 */
#include "platform/files/draft.h"
#include "platform/files/file.h"
#include "platform/files/folders.h"
#include "support/scratch_device.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <atomic>
#include <thread>

namespace platform {
namespace {

namespace fs = std::filesystem;

/// The drafts that a folder holds now, by their names.
std::vector<fs::path> drafts_in(const fs::path& folder)
{
    // Judges by the name alone: the prefix and 16 lower-case hex digits. A link under such a name
    // counts too, so the tests also find what was swapped in for a draft.
    const auto is_draft_name = [](std::string_view name) {
        constexpr std::string_view prefix = ".draft-";
        return name.size() == prefix.size() + 16 && name.starts_with(prefix) &&
               name.find_first_not_of("0123456789abcdef", prefix.size()) == std::string_view::npos;
    };
    std::vector<fs::path> drafts;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (is_draft_name(entry.path().filename().string()))
            drafts.push_back(entry.path());
    }
    return drafts;
}

// Gives each test a new device and a file outside it, whose text betrays a write that went through
// a link. `device` has to stand before the two paths, which are initialised from it.
class Drafts : public testing::Test {
protected:
    Drafts()
    {
        test::write_file(victim, "the user's own");
        // A card that is a link to a folder gets drafts with names, as a card whose file system
        // has no nameless files does.
        fs::create_directories(device.outside("card"));
        fs::create_directory_symlink(device.outside("card"), device.path("Card"));
    }

    void expect_victim_untouched() const { EXPECT_EQ(test::read_file(victim), "the user's own"); }

    test::ScratchDevice device;
    const fs::path victim = device.outside("notes.txt");
    const fs::path card = device.path("Card");
};

TEST_F(Drafts, ANewFileTakesNoNameThatAnythingHas)
{
    const fs::path name = device.path("new");
    // The first link leads nowhere. An open that follows it would create the file it names, which
    // is why the loop looks for "nowhere" as well.
    const std::function<void()> planted[] = {
        [&] { fs::create_symlink(device.outside("nowhere"), name); },
        [&] { fs::create_symlink(victim, name); },
        [&] { fs::create_hard_link(victim, name); },
        [&] { ASSERT_EQ(mkfifo(name.c_str(), 0600), 0); },
        [&] { fs::create_directory(name); },
    };
    for (const auto& plant : planted) {
        plant();
        std::error_code error;
        EXPECT_FALSE(File::create_host(name, error));
        EXPECT_EQ(error, std::errc::file_exists);
        expect_victim_untouched();
        EXPECT_FALSE(fs::exists(device.outside("nowhere")));
        // Takes away the link and not what it leads to, and frees the name for the next thing
        // planted.
        fs::remove(name);
    }
}

TEST_F(Drafts, InAFolderThatIsALinkEachHasANameOfItsOwnUntilItGoes)
{
    {
        auto first = Draft::create(card / "a");
        // Made for the same final name as the first, so the drafts' own names have to differ by
        // something else.
        auto second = Draft::create(card / "a");
        ASSERT_TRUE(first && second);
        const auto drafts = drafts_in(card);
        ASSERT_EQ(drafts.size(), 2U);
        EXPECT_NE(drafts[0], drafts[1]);
        // Asks about the name itself; `status` would also accept a link to a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(drafts[0])));
    }
    EXPECT_THAT(drafts_in(card), testing::IsEmpty());
}

TEST_F(Drafts, ANewNameIsNeverTakenFromAnotherFile)
{
    // The first folder is reached directly, the second through a link, so that both ways of making
    // a draft are tried.
    for (const fs::path& folder : {device.path(""), card}) {
        auto draft = Draft::create(folder / "a");
        ASSERT_TRUE(draft);
        test::write_file(folder / "a", "came meanwhile");
        EXPECT_EQ(draft->name_as_new(), std::errc::file_exists) << folder;
        EXPECT_EQ(test::read_file(folder / "a"), "came meanwhile");
    }
}

TEST_F(Drafts, ANameSwappedForAnotherFileIsNeverGivenOn)
{
    const std::function<void(const fs::path&)> swaps[] = {
        [&](const fs::path& name) { fs::create_symlink(victim, name); },
        [&](const fs::path& name) { fs::create_hard_link(victim, name); },
        [&](const fs::path& name) { test::write_file(name, "someone else's"); },
    };
    // With `false` the draft is to become a new file, with `true` it may replace one. Neither may
    // pass on a file that is not the one the draft has opened.
    for (const bool replacing : {false, true}) {
        for (const auto& swap : swaps) {
            auto draft = Draft::create(card / "a");
            ASSERT_TRUE(draft);
            const auto drafts = drafts_in(card);
            ASSERT_EQ(drafts.size(), 1U);
            // The draft still holds its file open, but the name now belongs to whatever `swap`
            // puts there.
            fs::remove(drafts[0]);
            swap(drafts[0]);

            // An error code that converts to true is a failure, which is what is wanted here.
            EXPECT_TRUE(replacing ? draft->name_replacing() : draft->name_as_new());
            EXPECT_FALSE(fs::exists(fs::symlink_status(card / "a")));
            expect_victim_untouched();
            // The next round expects exactly one draft in the folder.
            fs::remove(drafts[0]);
        }
    }
}

TEST_F(Drafts, SavesAndMovesToACardGoThroughNoDraftThatIsSwappedMeanwhile)
{
    // A second thread swaps a link to the user's file in under every draft's name that it sees.
    const fs::path recording = device.path("My Documents/a.wav");
    const std::string sound(200'000, 's');
    constexpr int rounds = 300;
    std::atomic<bool> is_done = false;
    std::atomic<int> swaps = 0;
    std::thread swapper([&] {
        while (!is_done) {
            for (const fs::path& draft : drafts_in(card)) {
                std::error_code ignored;
                // Made under another name and then renamed, because a link cannot be created over
                // an existing file, while a rename replaces it in one step.
                fs::create_symlink(victim, card / "swap", ignored);
                fs::rename(card / "swap", draft, ignored);
                // `ignored` holds the outcome of the rename by now. It also succeeds if the draft
                // has just gone, and then leaves a link under the draft's name.
                swaps += ignored ? 0 : 1;
            }
        }
    });
    for (int round = 0; round < rounds; ++round) {
        // Written anew in each round, as a move that succeeded has taken it away.
        test::write_file(recording, sound);
        const bool is_moved = !MoveFile(u"\\My Documents\\a.wav", u"\\Card\\a.wav");
        // A swap before the draft is named makes the save fail, and the old file stays.
        const std::string saved = "round " + std::to_string(round);
        if (replace_file(u"\\Card\\saved", saved)) {
            EXPECT_EQ(test::read_file(card / "saved"), saved);
        }
        EXPECT_FALSE(fs::is_symlink(card / "saved"));
        if (is_moved) {
            // Compared inside EXPECT_TRUE, since EXPECT_EQ would print 200,000 characters on a
            // failure.
            EXPECT_TRUE(test::read_file(card / "a.wav") == sound);
            EXPECT_FALSE(fs::exists(recording));
        } else {
            EXPECT_TRUE(test::read_file(recording) == sound) << "the source stays";
        }
        // A move does not replace a file, so a copy left here would make the next one fail.
        fs::remove(card / "a.wav");
        // Clears the links that the swapper left under names of drafts.
        for (const fs::path& draft : drafts_in(card))
            fs::remove(draft);
    }
    is_done = true;
    // Joined before the last checks, so that nothing changes under them. Without a single swap the
    // rounds would have proved nothing.
    swapper.join();
    EXPECT_GT(swaps, 0);
    expect_victim_untouched();
}

TEST_F(Drafts, OnlyThoseLeftByAKillAreRemoved)
{
    const fs::path folder = device.path("");
    const fs::path left = folder / ".draft-0123456789abcdef";
    test::write_file(left, std::string(4 << 20, 'x'));
    fs::create_symlink(victim, folder / ".draft-00000000000000aa");
    fs::create_directory(folder / ".draft-00000000000000bb");
    // Near misses: too few digits, upper-case digits, and the prefix not at the start.
    for (const char* other : {".draft-0123", ".draft-0123456789ABCDEF", "x.draft-0123456789abcdef"})
        test::write_file(folder / other, "");
    auto live = Draft::create(card / "a");
    ASSERT_TRUE(live);
    // The name fits the pattern like that of `left`, so it has to be something other than the name
    // that spares this draft.
    const fs::path live_name = drafts_in(card).at(0);

    remove_drafts(folder);
    remove_drafts(card);
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::is_symlink(folder / ".draft-00000000000000aa"));
    EXPECT_TRUE(fs::is_directory(folder / ".draft-00000000000000bb"));
    for (const char* other : {".draft-0123", ".draft-0123456789ABCDEF", "x.draft-0123456789abcdef"})
        EXPECT_TRUE(fs::exists(folder / other)) << other;
    EXPECT_TRUE(fs::exists(live_name)) << "being written";
    expect_victim_untouched();
}

TEST_F(Drafts, ARewriteKeepsTheModeAndTheExtendedAttributes)
{
    const fs::path file = device.path("registry.txt");
    // The second mode forbids writing, yet the file has to be replaceable, since the rewrite puts
    // a new file in its place.
    for (const auto mode :
         {fs::perms::owner_read | fs::perms::owner_write, fs::perms::owner_read}) {
        test::write_file(file, "old");
        fs::permissions(file, mode);
        // Fails where the file system has no such attributes or the file may not be written; the
        // check below is then left out.
        const bool has_attribute = setxattr(file.c_str(), "user.kept", "v", 1, 0) == 0;
        ASSERT_TRUE(replace_file(u"\\registry.txt", "new"));
        EXPECT_EQ(test::read_file(file), "new");
        EXPECT_EQ(fs::status(file).permissions(), mode);
        char value[4] = {};
        if (has_attribute) {
            EXPECT_EQ(getxattr(file.c_str(), "user.kept", value, sizeof value), 1);
        }
        // The next round's `write_file` opens this same file for writing.
        fs::permissions(file, fs::perms::owner_all);
    }
}

TEST_F(Drafts, AReplacedLinkIsReplacedAndNeverWrittenThrough)
{
    fs::create_symlink(victim, device.path("shot.png"));
    // A link gives way to the new file, but a pipe under the name makes the call fail and stays.
    ASSERT_EQ(mkfifo(device.path("pipe.png").c_str(), 0600), 0);
    EXPECT_TRUE(replace_host_file(device.path("shot.png"), "picture"));
    EXPECT_FALSE(replace_host_file(device.path("pipe.png"), "picture"));
    expect_victim_untouched();
    EXPECT_EQ(test::read_file(device.path("shot.png")), "picture");
    EXPECT_TRUE(fs::is_fifo(device.path("pipe.png")));
}

} // namespace
} // namespace platform
