#include "app/texts.h"
#include "platform/text/unicode.h"
#include "support/scratch_device.h"

#include <gmock/gmock.h>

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

TEST(Texts, ARecordingsNameIsFreeAndFitForTheFileSystem)
{
    const test::ScratchDevice device;
    const auto name = [](std::u16string_view prefix) {
        return make_record_file_name(u"\\Notes", prefix, u"mp3", moment(2008, 2, 3, 9, 5, 7));
    };
    EXPECT_EQ(name(u"Record"), u"\\Notes\\Record 03 feb 08 09-05-07.mp3");
    EXPECT_EQ(name(u"../a:b\n"), u"\\Notes\\.._a_b_ 03 feb 08 09-05-07.mp3");

    test::write_file(device.path("Notes/RECORD 03 feb 08 09-05-07.mp3"), "");
    EXPECT_EQ(name(u"Record"), u"\\Notes\\Record 03 feb 08 09-05-07 (2).mp3");

    const std::string longest = platform::to_utf8(name(std::u16string(300, u'é')));
    EXPECT_THAT(longest, testing::EndsWith("é 03 feb 08 09-05-07.mp3"));
    EXPECT_LE(longest.size() - longest.rfind('\\') - 1, 255U);
}

} // namespace
