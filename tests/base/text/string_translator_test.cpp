#include "base/text/string_translator.h"
#include "base/text/strings.h"
#include "support/heap_use.h"
#include "support/scratch_device.h"

#include <gtest/gtest.h>

namespace liba {
namespace {

constexpr std::string_view ansi_file = "\r\n  Play   Spiel \x80 \r\n"
                                       "// Hidden text\n"
                                       "Kept= blank\n"
                                       "Alone\n\nnext line\n"
                                       "a=b\nglued\n"
                                       "Twice one\nTwice two\n"
                                       "Last";

TEST(StringTranslator, ReadsBothEncodingsAlike)
{
    const test::ScratchDevice device;
    const std::u16string wide = u"\uFEFF" + ansi_to_wide(ansi_file);
    test::write_file(device.path("ansi.lng"), ansi_file);
    test::write_file(device.path("wide.lng"),
                     {reinterpret_cast<const char*>(wide.data()), wide.size() * 2});

    const std::pair<std::u16string, std::u16string> entries[] = {
        {u"Play", u"Spiel € "},   {u"play", u"?"},    {u"Hidden", u"?"},  {u"Kept", u" blank"},
        {u"Alone", u"next line"}, {u"a=b", u"glued"}, {u"Twice", u"two"}, {u"Last", u""}};
    for (const auto* path : {u"/ansi.lng", u"/wide.lng"}) {
        const StringTranslator table(path);
        for (const auto& [key, text] : entries)
            EXPECT_EQ(table.translate(key, u"?"), text);
    }
}

TEST(StringTranslator, LoadingAddsAndAFailureChangesNothing)
{
    const test::ScratchDevice device;
    test::write_file(device.path("a"), "One 1\nTwo 2");
    test::write_file(device.path("b"), "Two II");
    test::write_file(device.path("cut"), std::string("\xFF\xFE=\0\n", 5));

    StringTranslator table(u"/a");
    EXPECT_TRUE(table.load(u"/cut"));
    EXPECT_TRUE(table.load(u"/b"));
    EXPECT_FALSE(table.load(u"/missing"));
    EXPECT_EQ(table.translate(u"One", u"") + table.translate(u"Two", u""), u"1II");
    EXPECT_EQ(table.get_path(), u"/b");
}

// Its texts lie in one string, and each entry takes a few numbers, where a tree of strings would
// take some hundred bytes for each line.
TEST(StringTranslator, TakesAFewTimesTheRoomOfItsFile)
{
    const test::ScratchDevice device;
    std::string file;
    for (int i = 0; i < 50'000; ++i)
        file += "Menu_Entry_" + std::to_string(i) + " t\n";
    file += "Menu_Entry_7 again\n";
    test::write_file(device.path("many.lng"), file);

    test::reset_heap_use();
    const StringTranslator table(u"/many.lng");
    EXPECT_LT(test::heap_use().peak, 6 * std::ssize(file));
    EXPECT_EQ(table.translate(u"Menu_Entry_49999", u"") + table.translate(u"Menu_Entry_7", u""),
              u"tagain");
}

TEST(StringTranslator, PassesOverAFileLargerThanAnyLanguageAndSaysSoOnce)
{
    const test::ScratchDevice device;
    test::write_file(device.path("small"), "Play Spiel");
    const auto huge = device.path("huge");
    test::write_file(huge, "Play Huge\n");
    std::filesystem::resize_file(huge, StringTranslator::largest_file + 1);

    testing::internal::CaptureStderr();
    StringTranslator table(u"/small");
    EXPECT_FALSE(table.load(u"/huge"));
    EXPECT_FALSE(table.load(u"/huge"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "quillory: \\huge is larger than 1 MB, so it is not read as a language\n");
    EXPECT_EQ(table.translate(u"Play", u""), u"Spiel");
    EXPECT_EQ(table.get_path(), u"/small");
}

/// Keys that a hash table of the standard hash, at any size up to `slots`, would put in one place.
std::vector<std::string> colliding_keys(size_t count, size_t slots)
{
    std::vector<std::string> keys;
    const size_t place = std::hash<std::u16string_view>()(u"k0") & (slots - 1);
    for (int i = 0; keys.size() < count; ++i) {
        const std::u16string key = u"k" + ansi_to_wide(std::to_string(i));
        if ((std::hash<std::u16string_view>()(key) & (slots - 1)) == place)
            keys.push_back("k" + std::to_string(i));
    }
    return keys;
}

// However the keys fall, n entries cost some n log n comparisons to build and log n to find one,
// where a hash table that they all fall into one place of costs n for each.
TEST(StringTranslator, NoChoiceOfKeysMakesItSlow)
{
    const test::ScratchDevice device;
    constexpr size_t count = 2'000;
    const auto keys = colliding_keys(count, 4'096);
    std::string file;
    for (const std::string& key : keys)
        file += key + " text of " + key + "\n";
    test::write_file(device.path("hostile.lng"), file);

    const StringTranslator table(u"/hostile.lng");
    for (const std::string& key : keys)
        ASSERT_EQ(table.translate(ansi_to_wide(key), u""), u"text of " + ansi_to_wide(key));
    constexpr size_t log_count = 11;
    EXPECT_LT(table.key_comparisons(), 4 * count * log_count);
}

} // namespace
} // namespace liba
