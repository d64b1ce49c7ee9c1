/*
 * Runs the registry functions against the text file registry.txt on a scratch device. The fixture
 * gives each test its own device, and most tests write the file as a person might, call the
 * functions and then compare the file's bytes. So they check both the values read and how much of
 * the file a write leaves alone. Reading isn't passive here: it can make a key, and it takes up
 * changes made to the file since the last call.
 */
#include "base/settings/registry.h"
#include "platform/device/descriptor.h"
#include "support/scratch_device.h"
#include "support/utf16.h"

#include <gmock/gmock.h>
#include <sys/inotify.h>

#include <functional>

namespace liba {
namespace {

// Holds the device and the path of its registry file for one test.
class Registry : public testing::Test {
protected:
    // Reads a number from HKEY_USERS\A. The read succeeds once the key is open, even if the name
    // is missing or holds no number, and then leaves the value alone. So 99 stands for "nothing
    // found", and no test may store 99 as a real number.
    static std::uint32_t number(std::u16string_view name)
    {
        std::uint32_t value = 99;
        EXPECT_TRUE(registry_read_dword(u"HKEY_USERS\\A", name, value));
        return value;
    }

    // Declared before the path, which is made from it: members are initialized in this order.
    test::ScratchDevice device;
    const std::filesystem::path file = device.path("registry.txt");
};

TEST_F(Registry, KeepsTextsAndListsKeys)
{
    const std::u16string command = u" \"\\Program Files\\é.exe\" a=b ";
    // Slashes and backslashes both part the keys, and the empty name is the key's own value, which
    // the file shows as @.
    ASSERT_TRUE(registry_write_string(u"HKEY_USERS/A\\B\\C", u"", command));
    ASSERT_TRUE(registry_write_string(u"HKEY_USERS\\A\\b", u"Empty", u""));
    // Written as it is, this text would close its quotes and start a line of its own, which would
    // read back as an entry named Injected.
    EXPECT_FALSE(registry_write_string(u"HKEY_USERS\\A", u"Broken", u"a\"\nInjected = \"b"));
    EXPECT_FALSE(registry_write_string(u"HKEY_CURRENT_CONFIG\\A", u"", u""));

    std::u16string text;
    EXPECT_TRUE(registry_read_string(u"HKEY_USERS\\a\\b\\c", u"", text));
    EXPECT_FALSE(registry_read_string(u"HKEY_USERS\\A", u"Injected", text));
    // The failed read of Injected has left the text of the read before it.
    EXPECT_EQ(text, command);
    // B and b are one key, and C lies a level deeper, so A has a single sub key.
    EXPECT_THAT(registry_sub_keys(u"HKEY_USERS\\A"), testing::SizeIs(1));
}

TEST_F(Registry, AReadMakesAMissingKeyThatLasts)
{
    std::u16string text = u"kept";
    // The value is missing, so the read fails and keeps the caller's text, but the key A\Text now
    // exists and is in the file that is read back below.
    EXPECT_FALSE(registry_read_string(u"HKEY_USERS\\A\\Text", u"", text));
    EXPECT_EQ(text, u"kept");
    EXPECT_EQ(number(u"N"), 99);

    // A person's edit makes the registry read its file again.
    test::write_file(file, test::read_file(file) + "[HKEY_USERS\\B]\n");
    EXPECT_THAT(registry_sub_keys(u"HKEY_USERS"), testing::ElementsAre(u"A", u"B"));
    EXPECT_THAT(registry_sub_keys(u"HKEY_USERS\\A"), testing::ElementsAre(u"Text"));

    // Where the key can't be made, it can't be opened either: a file that can't be read whole is
    // never written over.
    std::filesystem::remove(file);
    // A folder in the file's place can't be read as a file, so C can't be made.
    std::filesystem::create_directory(file);
    std::uint32_t value = 99;
    EXPECT_FALSE(registry_read_dword(u"HKEY_USERS\\C", u"N", value));
    // B is still known from the last good read, so it opens, and the missing N leaves 99.
    EXPECT_TRUE(registry_read_dword(u"HKEY_USERS\\B", u"N", value));
    EXPECT_EQ(value, 99);
}

TEST_F(Registry, PassesOverWhatMakesNoSense)
{
    test::write_file(file, "Early = 1\n[HKEY_USERS\\A]\r\n good=7 \r\nHuge = 4294967296\n"
                           "Text = \"1\"\nOpen = \"\n=\n\xFF\n[HKEY_USERS\\A\nLate = 1\n");
    // Case and the blanks around a name and its value don't matter.
    EXPECT_EQ(number(u"Good"), 7);
    // Early stands before the first key, Huge is 2 to the power of 32 and so one more than 32 bits
    // hold, Text is a string, and the quote of Open isn't closed. Late follows a header without
    // its bracket: it doesn't count as an entry of the A above, or it would read as 1.
    for (const auto* name : {u"Early", u"Huge", u"Text", u"Open", u"Late"})
        EXPECT_EQ(number(name), 99);
}

TEST_F(Registry, ARewriteKeepsEveryLineItDoesNotTakeWhereItStood)
{
    // With the log's key, which every write reads first.
    const std::string by_hand = "[HKEY_CURRENT_USER\\Software\\BRELVIK]\r\n"
                                "; kept by hand\r\n"
                                "[HKEY_USERS\\A]\r\n"
                                "Mask = 0x1F\r\n"
                                "Name = unquoted text\r\n"
                                "Level = 3 ; the third\r\n"
                                "Old = 1\r\n"
                                "\r\n"
                                "[HKEY_USERS\\B]";
    test::write_file(file, by_hand);
    // Replaces the line "Old = 1" where it stands, and the name takes the spelling of this call.
    ASSERT_TRUE(registry_write_string(u"HKEY_USERS\\a", u"old", u"changed"));
    // "Level = 3 ; the third" isn't a readable number, so it isn't the line to replace. It stays,
    // and the new entry goes directly under the header.
    ASSERT_TRUE(registry_write_string(u"HKEY_USERS\\A", u"Level", u"new"));
    // The header of B is the file's last line and has no line end, so it must get one before the
    // entry can follow.
    ASSERT_TRUE(registry_write_string(u"HKEY_USERS\\B", u"", u"last"));
    // Reading a missing name adds nothing to the file.
    EXPECT_EQ(number(u"Missing"), 99);
    EXPECT_TRUE(registry_write_string(u"HKEY_USERS\\C", u"N", u"made"));

    // Added lines end in \r\n like the rest, and the new key comes last, after an empty line.
    EXPECT_EQ(test::read_file(file), "[HKEY_CURRENT_USER\\Software\\BRELVIK]\r\n"
                                     "; kept by hand\r\n"
                                     "[HKEY_USERS\\A]\r\n"
                                     "Level = \"new\"\r\n"
                                     "Mask = 0x1F\r\n"
                                     "Name = unquoted text\r\n"
                                     "Level = 3 ; the third\r\n"
                                     "old = \"changed\"\r\n"
                                     "\r\n"
                                     "[HKEY_USERS\\B]\r\n"
                                     "@ = \"last\"\r\n"
                                     "\r\n"
                                     "[HKEY_USERS\\C]\r\n"
                                     "N = \"made\"\r\n");
}

TEST_F(Registry, ARewriteIsInTheFilesOwnEncodingAndLineEnds)
{
    // Each write reads the log's switch first, and so makes its key.
    const std::function<std::string(std::string_view)> encodings[] = {
        [](std::string_view text) { return std::string(text); },
        [](std::string_view text) { return "\xEF\xBB\xBF" + std::string(text); },
        [](std::string_view text) { return test::utf16("\uFEFF" + std::string(text), 0); },
        [](std::string_view text) { return test::utf16("\uFEFF" + std::string(text), 1); },
        [](std::string_view text) { return test::utf16(text, 0); },
    };
    // A lone \r must be known as a line end too, and be used for the added lines.
    for (const std::string line_end : {"\n", "\r\n", "\r"}) {
        const auto lines = [&](std::initializer_list<std::string_view> texts) {
            std::string text;
            for (const std::string_view line : texts)
                text += std::string(line) + line_end;
            return text;
        };
        // The accented comment must survive as well, though it holds no entry.
        const std::string by_hand = lines({"; Réglages", "[HKEY_USERS\\A]", "N = 7"});
        for (size_t kind = 0; kind < std::size(encodings); ++kind) {
            SCOPED_TRACE(testing::Message() << kind << ' ' << testing::PrintToString(line_end));
            const auto& encoded = encodings[kind];
            // The last encoding has no byte order mark, so it can be told only from the bytes
            // themselves.
            test::write_file(file, encoded(by_hand));
            EXPECT_EQ(number(u"N"), 7);
            ASSERT_TRUE(registry_write_string(u"HKEY_USERS\\A", u"T", u"é日"));
            ASSERT_TRUE(registry_write_string(u"HKEY_USERS\\B", u"", u"x"));
            // The whole text is encoded at once, so a mark may stand at the start only and not
            // before the added lines.
            EXPECT_EQ(test::read_file(file),
                      encoded(lines({"; Réglages", "[HKEY_USERS\\A]", "T = \"é日\"", "N = 7", "",
                                     "[HKEY_CURRENT_USER\\Software\\BRELVIK]", "",
                                     "[HKEY_USERS\\B]", "@ = \"x\""})));
        }
    }

    // Half of a character would be lost.
    const std::string broken = test::utf16("\uFEFF[HKEY_USERS\\A]\nN = 7\n", 0) + 'x';
    // The extra byte leaves half a UTF-16 unit at the end. The whole lines before it are still
    // read, but a rewrite is refused.
    test::write_file(file, broken);
    testing::internal::CaptureStderr();
    EXPECT_EQ(number(u"N"), 7);
    EXPECT_FALSE(registry_write_string(u"HKEY_USERS\\A", u"T", u"lost"));
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("registry.txt"));
    EXPECT_TRUE(test::read_file(file) == broken);
}

TEST_F(Registry, AFileTooLargeToReadIsLeftAsItIsAndSaidSoOnce)
{
    test::write_file(file, "[HKEY_USERS\\A]\nN = 1\n");
    // Growing a file this way fills it with zero bytes, so its first lines would still make sense
    // if they were read.
    std::filesystem::resize_file(file, 40 << 20);
    const std::string before = test::read_file(file);

    testing::internal::CaptureStderr();
    std::u16string text;
    EXPECT_FALSE(registry_read_string(u"HKEY_USERS\\A", u"T", text));
    EXPECT_FALSE(registry_write_string(u"HKEY_USERS\\A", u"T", u"lost"));
    std::uint32_t value = 99;
    EXPECT_FALSE(registry_read_dword(u"HKEY_USERS\\A", u"N", value));
    const std::string said = testing::internal::GetCapturedStderr();

    // Three calls fail, but only the first of them says so.
    EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
    EXPECT_THAT(said, testing::HasSubstr("registry.txt"));
    // Compared inside EXPECT_TRUE, so that a failure doesn't print two texts of 40 MB.
    EXPECT_TRUE(test::read_file(file) == before);
}

TEST_F(Registry, AFileAtItsLimitIsReadAndKeptReadable)
{
    // Many keys, as a person who keeps much by hand would have them.
    constexpr size_t limit = 256 << 10;
    // The log's key is already there, so that a write has no need to add it and take up room.
    std::string keys =
        "[HKEY_CURRENT_USER\\Software\\BRELVIK]\nLog = 0\n[HKEY_USERS\\A]\nN = 1\nT = \"less\"\n";
    // A turn adds at most 41 bytes, so the loop ends at least 60 bytes below the limit and the
    // subtraction below can't wrap around.
    for (int key = 0; keys.size() < limit - 100; ++key)
        keys += "\n[HKEY_USERS\\A\\" + std::to_string(key) + "]\nName = \"Key number\"\n";
    // One comment line of semicolons fills the file to exactly the limit, its line end included.
    keys += std::string(limit - 1 - keys.size(), ';') + '\n';
    test::write_file(file, keys);

    testing::internal::CaptureStderr();
    EXPECT_EQ(number(u"N"), 1);
    // "longer" takes two bytes more than "less", and U would need a line of its own. Both are
    // refused, with one message between them.
    EXPECT_FALSE(registry_write_string(u"HKEY_USERS\\A", u"T", u"longer"));
    EXPECT_FALSE(registry_write_string(u"HKEY_USERS\\A", u"U", u""));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
    EXPECT_THAT(said, testing::HasSubstr("registry.txt"));
    EXPECT_TRUE(test::read_file(file) == keys);

    // A change that takes no more room is made, and the file is still read.
    ASSERT_TRUE(registry_write_string(u"HKEY_USERS\\A", u"T", u"more"));
    std::u16string text;
    EXPECT_TRUE(registry_read_string(u"HKEY_USERS\\A", u"T", text));
    EXPECT_EQ(text, u"more");
    EXPECT_EQ(number(u"N"), 1);

    // One byte more, and the file is not read.
    keys = test::read_file(file) + ';';
    test::write_file(file, keys);
    testing::internal::CaptureStderr();
    // "less" is as long as "more" and would take no more room: the write fails because the file is
    // now past the limit. That is a different message, so it is said although the earlier one was.
    EXPECT_FALSE(registry_write_string(u"HKEY_USERS\\A", u"T", u"less"));
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::HasSubstr("registry.txt can't be read whole"));
    EXPECT_TRUE(test::read_file(file) == keys);
}

TEST_F(Registry, SeesEveryChangeWithoutReadingAnUnchangedFile)
{
    for (std::uint32_t value = 0; value < 10; ++value) {
        // Every version has the same size, so a change can't be noticed by size alone, and the
        // writes follow each other quickly.
        test::write_file(file, "[HKEY_USERS\\A]\nN = " + std::to_string(value));
        ASSERT_EQ(number(u"N"), value);
    }

    const platform::Descriptor watch(inotify_init1(IN_NONBLOCK));
    // Watched only after the last write, so an event means that a read of the registry has opened
    // the file.
    ASSERT_GE(inotify_add_watch(watch.get(), file.c_str(), IN_OPEN), 0);
    EXPECT_TRUE(test::eventually([&] {
        char events[256];
        // The number is read first, then the events it caused: with IN_NONBLOCK, read fails when
        // there are none. Early tries may still open the file, and their events are taken out
        // here, so a later try can succeed.
        return number(u"N") == 9 && read(watch.get(), events, sizeof events) < 0;
    }));
}

} // namespace
} // namespace liba
