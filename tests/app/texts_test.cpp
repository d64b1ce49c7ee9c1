#include "app/texts.h"
#include "audio/chains/record_chain.h"
#include "audio/codec/pcm.h"
#include "platform/text/unicode.h"
#include "support/scratch_device.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <atomic>
#include <thread>

namespace {

liba::DateTime moment(int year, int month, int day, int hour, int minute, int second)
{
    liba::DateTime time;
    EXPECT_TRUE(time.set_date(year, month, day) && time.set_time(hour, minute, second));
    return time;
}

TEST(Texts, SizesAreCutDownToTheirUnit)
{
    const std::pair<std::int64_t, std::u16string> sizes[] = {
        {0, u""},           {1023, u"1023B"},   {1024, u"1K"},      {1048575, u"1023K"},
        {1048576, u"1,0M"}, {1572864, u"1,5M"}, {2097151, u"1,9M"}, {5'000'000'000, u"4768,3M"},
    };
    for (const auto& [bytes, text] : sizes)
        EXPECT_EQ(size_text(bytes), text);
}

TEST(Texts, DatesAndDurations)
{
    EXPECT_EQ(date_text(moment(2008, 3, 9, 14, 5, 59)), u"03/09/08 14:05");
    EXPECT_EQ(duration_text(0), u"0:00:00");
    EXPECT_EQ(duration_text(3725.9), u"1:02:05");
    EXPECT_EQ(duration_text(360'000), u"100:00:00");
}

TEST(Texts, NamesAreJudgedWithoutCase)
{
    for (const auto* path : {u"a.MP3", u"a.b.wav", u"\\x\\a.Ogg", u"a.mpc"})
        EXPECT_TRUE(is_audio_file(path));
    for (const auto* path : {u"mp3", u"a.mp4", u"a.wav\\b", u"a.wav.txt"})
        EXPECT_FALSE(is_audio_file(path));
    EXPECT_TRUE(less_nocase(u"alpha", u"Beta"));
    EXPECT_FALSE(less_nocase(u"A", u"a"));
}

/// The path of a new recording started at 09:05:07 on 3 February 2008, or nothing.
std::u16string made(std::u16string_view prefix)
{
    const auto recording =
        create_record_file(u"\\Notes", prefix, u"mp3", moment(2008, 2, 3, 9, 5, 7));
    return recording ? recording->path : u"";
}

TEST(Texts, ARecordingIsMadeUnderAFreeNameFitForTheFileSystem)
{
    const test::ScratchDevice device;
    std::filesystem::create_directories(device.path("Notes"));
    EXPECT_EQ(made(u"Record"), u"\\Notes\\Record 03 feb 08 09-05-07.mp3");
    EXPECT_TRUE(
        std::filesystem::is_regular_file(device.path("Notes/Record 03 feb 08 09-05-07.mp3")));
    EXPECT_EQ(made(u"../a:b\n"), u"\\Notes\\.._a_b_ 03 feb 08 09-05-07.mp3");
    EXPECT_EQ(made(u"RECORD"), u"\\Notes\\RECORD 03 feb 08 09-05-07 (2).mp3");

    const std::string longest = platform::to_utf8(made(std::u16string(300, u'é')));
    EXPECT_THAT(longest, testing::EndsWith("é 03 feb 08 09-05-07.mp3"));
    EXPECT_LE(longest.size() - longest.rfind('\\') - 1, 255U);

    EXPECT_FALSE(create_record_file(u"\\Missing", u"Record", u"mp3")) << "no such folder";
}

namespace fs = std::filesystem;

/// A folder for recordings, and a file of the user's outside it that links may be planted to.
class RecordingsBesideLinks : public testing::Test {
protected:
    RecordingsBesideLinks()
    {
        fs::create_directories(notes);
        test::write_file(victim, "the user's own");
    }

    const test::ScratchDevice device;
    const fs::path notes = device.path("Notes");
    const fs::path victim = device.outside("notes.txt");
};

TEST_F(RecordingsBesideLinks, AreNeverMadeThroughALinkAtTheirName)
{
    const fs::path nowhere = device.outside("planted");
    fs::create_symlink(nowhere, notes / "Record 03 feb 08 09-05-07.mp3");
    fs::create_hard_link(victim, notes / "Record 03 feb 08 09-05-07 (2).mp3");
    fs::create_symlink(victim, notes / "Record 03 feb 08 09-05-07 (3).mp3");

    EXPECT_EQ(made(u"Record"), u"\\Notes\\Record 03 feb 08 09-05-07 (4).mp3");
    EXPECT_FALSE(fs::exists(fs::symlink_status(nowhere)));
    EXPECT_EQ(test::read_file(victim), "the user's own");

    for (int number = 5; number <= most_taken_record_names; ++number)
        fs::create_symlink(
            nowhere, notes / ("Record 03 feb 08 09-05-07 (" + std::to_string(number) + ").mp3"));
    EXPECT_EQ(made(u"Record"), u"") << "every name it tries is taken";
}

TEST_F(RecordingsBesideLinks, WriteTheFileThatWasMadeWhateverComesToItsName)
{
    auto recording = create_record_file(u"\\Notes", u"Record", u"wav", moment(2008, 2, 3, 9, 5, 7));
    ASSERT_TRUE(recording);
    const fs::path name = notes / "Record 03 feb 08 09-05-07.wav";
    struct stat made {};
    ASSERT_EQ(stat(name.c_str(), &made), 0);
    auto chain = audio::make_record_chain(std::move(*recording->file), u"PCM", 0);
    ASSERT_TRUE(chain);

    // Before the first sound, a hard link to the user's file takes the name, and meanwhile a
    // link or a hard link to it is swapped in again and again.
    const fs::path swap = notes / "swap";
    fs::create_hard_link(victim, swap);
    fs::rename(swap, name);
    constexpr int rounds = 2000;
    std::atomic<int> swaps = 0;
    std::thread swapper([&] {
        for (; swaps < rounds; ++swaps) {
            std::error_code ignored;
            if (swaps % 2 == 0)
                fs::create_symlink(victim, swap, ignored);
            else
                fs::create_hard_link(victim, swap, ignored);
            fs::rename(swap, name, ignored);
        }
    });
    auto sound = audio::make_pcm({1, 16, 8000}, 800);
    sound.buffer.fill(std::byte{1});
    while (swaps < rounds)
        chain->get_input()->on_data(sound);
    swapper.join();
    chain.reset();

    EXPECT_EQ(test::read_file(victim), "the user's own");
}

} // namespace
