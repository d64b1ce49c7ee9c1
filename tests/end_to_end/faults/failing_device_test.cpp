// The storage or the sound card lets the program down, and the program stays usable.

#include "support/quillory.h"

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

/// While it lives, no file that `process` writes grows beyond `size`. That goes for screenshots
/// too.
class FullDisk {
public:
    FullDisk(const Process& process, rlim_t size)
        : id_(process.id())
    {
        // Only reads the limits, which the destructor puts back.
        prlimit(id_, RLIMIT_FSIZE, nullptr, &before_);
        // The hard limit stays as it is. A process without privileges couldn't raise it again, and
        // the destructor would fail to lift the soft one.
        const rlimit full{size, before_.rlim_max};
        EXPECT_EQ(prlimit(id_, RLIMIT_FSIZE, &full, nullptr), 0);
    }

    ~FullDisk() { prlimit(id_, RLIMIT_FSIZE, &before_, nullptr); }

private:
    pid_t id_;
    rlimit before_{};
};

/// While it lives, nothing in or below `folder` may be written to.
class WriteProtection {
public:
    explicit WriteProtection(fs::path folder)
        : folder_(std::move(folder))
    {
        change(fs::perm_options::remove);
    }

    // Gives write permission to everything below, including files that lacked it before. Without
    // this, a user other than root couldn't delete the folder's content afterwards.
    ~WriteProtection() { change(fs::perm_options::add); }

    /// Makes it hold for the programs that are started from now on, even if they are root's.
    static bool enforce()
    {
        // Root gets past permission bits by CAP_DAC_OVERRIDE. Dropping it from the bounding set
        // takes effect when a program is executed, so this has to come before app.start(). It
        // can't be undone for this process.
        return geteuid() != 0 || prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE) == 0;
    }

private:
    void change(fs::perm_options how) const
    {
        fs::permissions(folder_, fs::perms::owner_write, how);
        for (const fs::path& path : fs::recursive_directory_iterator(folder_))
            fs::permissions(path, fs::perms::owner_write, how);
    }

    fs::path folder_;
};

// Gives each test a program that records WAV at 8 kHz from two minutes of noise, but doesn't start
// it, so that a test can first break the device. Tests mostly end with
// expect_to_record_into_main_memory(), which shows that the program has recovered.
class FailingDevice : public testing::Test {
protected:
    FailingDevice()
    {
        app.write_settings({{"Format", "3"}});
        app.set_microphone(noise(8000, 120));
    }

    /// On another file system than the device's, if this machine has one.
    void insert_card()
    {
        // A file can't be renamed from one file system to another, so a move to this card has to
        // copy, and can fail halfway. The variable is set only while the card is created.
        const ScopedVariable in_memory("TMPDIR",
                                       fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp");
        fs::create_directory_symlink(card.emplace().path(), app.device().path("Card"));
    }

    // Removes only the link. The card's files stay, and tests can still look at them through
    // card->path().
    void pull_card() { fs::remove(app.device().path("Card")); }

    /// Without a screenshot, for which a full disk has no room.
    void await_idle()
    {
        // "Menu" can't be chosen until the program is ready for it, so this tries until it
        // succeeds. Escape then closes the menu that it opened.
        Quillory::await("the list", [&] { return app.try_send({"choose", "Menu"}); });
        app.press("escape");
    }

    void dismiss(std::string_view word_of_report)
    {
        app.await(word_of_report);
        app.choose("OK");
    }

    void expect_to_record_into_main_memory()
    {
        const std::vector<std::string> before = app.recordings();
        app.choose("Record");
        std::vector<std::string> added;
        // Needs both lists sorted in the same way. What remains are the names that have appeared
        // since `before`.
        std::ranges::set_difference(app.recordings(), before, back_inserter(added));
        ASSERT_THAT(added, SizeIs(1));
        const fs::path file = app.recording(added.front());
        Quillory::await_growth(file);
        app.choose("Stop");
        EXPECT_GT(seconds_of(read_sound(file)), 0);
    }

    // Declared before `app` and therefore destroyed after it, so the folder outlives the object
    // that runs the program.
    std::optional<TemporaryFolder> card;
    Quillory app;
};

TEST_F(FailingDevice, AFullDiskEndsAWavRecordingAsAValidFile)
{
    app.start();
    {
        // Room for the header, a second of audio, and half a sample.
        const FullDisk disk(app.process(), 44 + 16'000 + 1);
        app.choose("Record");
        await_idle();
        // The file is already at its limit, so this append has to end by itself too, without harm
        // to the second that is there.
        app.choose_for_selected("Append");
        await_idle();
    }
    // Of the 16,001 bytes of audio that fit, 16,000 make 8,000 whole samples. The odd byte must
    // not show up in what is read back.
    EXPECT_EQ(read_sound(app.only_recording()).samples, noise(8000, 1).samples);
    expect_to_record_into_main_memory();
}

TEST_F(FailingDevice, AFullDiskEndsAnMp3RecordingAsAValidFile)
{
    app.start();
    app.choose("Menu", "Format", "MP3 96 kbps");
    // Two seconds at 96,000 bits each, which is 24,000 bytes.
    const FullDisk disk(app.process(), 2 * 96'000 / 8);
    app.choose("Record");
    await_idle();
    EXPECT_NEAR(seconds_of(read_sound(app.only_recording())), 2, 0.1);
}

TEST_F(FailingDevice, ACardWithNoRoomGetsNoEmptyFiles)
{
    app.start();
    {
        // An MP3 recording has its frames still to write when it stops; a WAV recording stops by
        // itself at its first sample.
        const FullDisk disk(app.process(), 0);
        app.choose("Menu", "Format", "MP3 64 kbps");
        for (int i = 0; i < 2; ++i)
            app.choose("Record", "Stop");
        app.choose("Menu", "Format", "WAV 8 kHz");
        for (int i = 0; i < 2; ++i) {
            app.choose("Record");
            await_idle();
        }
    }
    EXPECT_THAT(app.recordings(), IsEmpty());
    app.await("No recordings yet");
    expect_to_record_into_main_memory();
}

TEST_F(FailingDevice, AMoveToAFullCardKeepsItsSource)
{
    if (!fs::is_directory("/dev/shm"))
        GTEST_SKIP() << "no second file system";
    const Sound sound = noise(8000, 2);
    app.add_recording("a.wav", sound);
    insert_card();
    app.start();
    {
        // The file has 44 + 2 * 16,000 = 32,044 bytes, so the copy breaks off after 20,000. The
        // source has to stay whole, and the partial copy must not remain on the card.
        const FullDisk disk(app.process(), 20'000);
        app.choose_for_selected("Move to", "Card", "Yes");
    }
    // Comes after the disk has room again, since it looks for the report on a screenshot.
    dismiss("moved:");
    EXPECT_EQ(read_file(app.only_recording()), wav_file(sound));
    EXPECT_THAT(app.recordings("Card"), IsEmpty());

    app.choose_for_selected("Move to", "Card", "Yes");
    EXPECT_THAT(app.recordings(), IsEmpty());
    EXPECT_EQ(read_file(card->path() / "My Documents/My Quillory/a.wav"), wav_file(sound));
}

TEST_F(FailingDevice, AFullDiskLeavesTheOldSettings)
{
    app.start();
    const std::string settings = read_file(app.program_file("Settings.xml"));
    {
        // Half the size is too little to write the settings again, so saving fails midway. Writing
        // straight over the old file would lose it.
        const FullDisk disk(app.process(), settings.size() / 2);
        app.choose("Menu", "Format", "WAV 44 kHz");
    }
    EXPECT_EQ(read_file(app.program_file("Settings.xml")), settings);

    app.exit();
    EXPECT_EQ(app.setting("Format"), "5") << "the next save makes up for it";
}

TEST_F(FailingDevice, WithoutAMicrophoneItStillPlays)
{
    const Sound sound = noise(8000, 0.3);
    app.add_recording("a.wav", sound);
    app.device().set("QUILLORY_MIC", "alsa:absent");
    app.start();

    // The append must fail before it touches the file, which is compared byte for byte.
    app.choose_for_selected("Append");
    EXPECT_EQ(read_file(app.only_recording()), wav_file(sound));
    app.choose_for_selected("Play");
    app.await_list();
    EXPECT_EQ(read_sound(app.played().back()).samples, sound.samples);

    // However often it is tried, and for a call too, a recording leaves no file behind.
    app.choose("Record");
    app.await_list();
    app.choose("Record");
    app.await_list();
    app.send({"call", "in", "5550199"});
    app.choose("Record");
    app.await_list();
    app.send({"hangup"});
    EXPECT_THAT(app.process().output(), HasSubstr("can't open the microphone \"absent\""));
    EXPECT_THAT(app.recordings(), ElementsAre("a.wav"));
    app.choose_for_selected("Delete", "Yes");
    app.await("No recordings yet");
}

TEST_F(FailingDevice, WithoutASpeakerItStillRecords)
{
    app.add_recording("a.wav", noise(8000, 60));
    app.device().set("QUILLORY_SPEAKER", "alsa:absent");
    app.start();

    app.choose_for_selected("Play");
    app.await_list();
    EXPECT_THAT(app.process().output(), HasSubstr("can't open the speaker \"absent\""));
    expect_to_record_into_main_memory();
}

TEST_F(FailingDevice, ACardIsPulledOutFromUnderTheList)
{
    insert_card();
    app.start();
    app.choose("Menu", "Save to", "Card", "Record");
    // Goes through the card's own folder instead of the link, so the path still works once the
    // card is pulled.
    const fs::path file = card->path() / "My Documents/My Quillory" / app.recordings("Card").at(0);
    Quillory::await_growth(file);
    pull_card();
    app.choose("Stop");
    // Kept to compare with at the end, when the failed attempts below must have left the file
    // unchanged.
    const Sound recorded = read_sound(file);

    // The list still offers the recording, whose path no longer leads anywhere. Either command has
    // to return to the list, and the failed move then removes the entry.
    for (const char* caption : {"Play", "Append"}) {
        app.choose_for_selected(caption);
        app.await_list();
    }
    app.choose_for_selected("Move to", "Main memory", "Yes");
    dismiss("moved:");
    app.await("No recordings yet");

    expect_to_record_into_main_memory();
    EXPECT_EQ(read_sound(file).samples, recorded.samples);
}

TEST_F(FailingDevice, ACardIsPulledOutBeforeAMoveToIt)
{
    app.add_recording("a.wav");
    insert_card();
    app.start();
    app.choose_for_selected("Move to", "Card");
    // Pulled between the question and its answer, when the card has already been accepted as the
    // target.
    pull_card();
    app.choose("Yes");

    EXPECT_FALSE(fs::exists(app.device().path("Card"))) << "a folder that poses as the card";
    dismiss("moved:");
    EXPECT_THAT(app.recordings(), ElementsAre("a.wav"));
}

TEST_F(FailingDevice, ARecordingEndsWhenItsFileIsGone)
{
    app.start("record");
    Quillory::await_growth(app.only_recording());
    // Removes the store's whole folder during the recording, so the next recording has to create
    // it again.
    fs::remove_all(app.recording(""));
    app.await_list();
    expect_to_record_into_main_memory();
}

TEST_F(FailingDevice, AReadOnlyStoreIsLeftAsItIs)
{
    if (!WriteProtection::enforce())
        GTEST_SKIP() << "nothing is read-only to root here";
    const Sound sound = noise(8000, 0.3);
    app.add_recording("a.wav", sound);
    insert_card();
    {
        // Set up after the recording was added and before the program starts. Everything in this
        // block that would change the store has to fail, while playing only reads and has to work.
        const WriteProtection protection(app.recording(""));
        app.start();
        app.choose("Record");
        app.choose_for_selected("Append");
        app.choose_for_selected("Delete", "Yes");
        app.choose_for_selected("Rename");
        app.type("b");
        app.press("enter");
        dismiss("renamed:");
        app.choose_for_selected("Move to", "Card", "Yes");
        dismiss("moved:");
        app.choose_for_selected("Play");
        app.await_list();
    }
    EXPECT_EQ(read_sound(app.played().back()).samples, sound.samples);
    EXPECT_EQ(read_file(app.recording("a.wav")), wav_file(sound));
    EXPECT_THAT(app.recordings(), ElementsAre("a.wav"));
    EXPECT_THAT(app.recordings("Card"), IsEmpty());
    expect_to_record_into_main_memory();
}

TEST_F(FailingDevice, AFileStandsInThePlaceOfTheStore)
{
    const fs::path store = app.recording("").parent_path();
    write_file(store, "not a folder");
    app.start("record");
    app.await_list();
    EXPECT_EQ(read_file(store), "not a folder");

    // With the obstacle gone, the same program has to create the folder and record, without a
    // restart.
    fs::remove(store);
    expect_to_record_into_main_memory();
}

} // namespace
