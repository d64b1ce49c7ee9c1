#include "base/settings/registry.h"
#include "platform/device/descriptor.h"
#include "support/scratch_device.h"

#include <gmock/gmock.h>
#include <sys/inotify.h>

namespace liba {
namespace {

class Registry : public testing::Test {
protected:
    static std::uint32_t number(std::u16string_view name)
    {
        std::uint32_t value = 99;
        EXPECT_TRUE(registry_read_dword(u"HKEY_USERS\\A", name, value));
        return value;
    }

    test::ScratchDevice device;
    const std::filesystem::path file = device.path("registry.txt");
};

TEST_F(Registry, KeepsTextsAndListsKeys)
{
    const std::u16string command = u" \"\\Program Files\\é.exe\" a=b ";
    ASSERT_TRUE(registry_write_string(u"HKEY_USERS/A\\B\\C", u"", command));
    ASSERT_TRUE(registry_write_string(u"HKEY_USERS\\A\\b", u"Empty", u""));
    EXPECT_FALSE(registry_write_string(u"HKEY_USERS\\A", u"Broken", u"a\"\nInjected = \"b"));
    EXPECT_FALSE(registry_write_string(u"HKEY_CURRENT_CONFIG\\A", u"", u""));

    std::u16string text;
    EXPECT_TRUE(registry_read_string(u"HKEY_USERS\\a\\b\\c", u"", text));
    EXPECT_FALSE(registry_read_string(u"HKEY_USERS\\A", u"Injected", text));
    EXPECT_EQ(text, command);
    EXPECT_THAT(registry_sub_keys(u"HKEY_USERS\\A"), testing::SizeIs(1));
}

TEST_F(Registry, AReadMakesAMissingKeyThatLasts)
{
    std::u16string text = u"kept";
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
    std::filesystem::create_directory(file);
    std::uint32_t value = 99;
    EXPECT_FALSE(registry_read_dword(u"HKEY_USERS\\C", u"N", value));
    EXPECT_TRUE(registry_read_dword(u"HKEY_USERS\\B", u"N", value));
    EXPECT_EQ(value, 99);
}

TEST_F(Registry, PassesOverWhatMakesNoSense)
{
    test::write_file(file, "Early = 1\n[HKEY_USERS\\A]\r\n good=7 \r\nHuge = 4294967296\n"
                           "Text = \"1\"\nOpen = \"\n=\n\xFF\n[HKEY_USERS\\A\nLate = 1\n");
    EXPECT_EQ(number(u"Good"), 7);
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
    ASSERT_TRUE(registry_write_string(u"HKEY_USERS\\a", u"old", u"changed"));
    ASSERT_TRUE(registry_write_string(u"HKEY_USERS\\A", u"Level", u"new"));
    ASSERT_TRUE(registry_write_string(u"HKEY_USERS\\B", u"", u"last"));
    EXPECT_EQ(number(u"Missing"), 99);
    EXPECT_TRUE(registry_write_string(u"HKEY_USERS\\C", u"N", u"made"));

    EXPECT_EQ(test::read_file(file), "[HKEY_CURRENT_USER\\Software\\BRELVIK]\r\n"
                                     "; kept by hand\r\n"
                                     "[HKEY_USERS\\A]\r\n"
                                     "Level = \"new\"\r\n"
                                     "Mask = 0x1F\r\n"
                                     "Name = unquoted text\r\n"
                                     "Level = 3 ; the third\r\n"
                                     "old = \"changed\"\r\n"
                                     "\r\n"
                                     "[HKEY_USERS\\B]\n"
                                     "@ = \"last\"\n"
                                     "\n"
                                     "[HKEY_USERS\\C]\n"
                                     "N = \"made\"\n");
}

TEST_F(Registry, AFileTooLargeToReadIsLeftAsItIsAndSaidSoOnce)
{
    test::write_file(file, "[HKEY_USERS\\A]\nN = 1\n");
    std::filesystem::resize_file(file, 40 << 20);
    const std::string before = test::read_file(file);

    testing::internal::CaptureStderr();
    std::u16string text;
    EXPECT_FALSE(registry_read_string(u"HKEY_USERS\\A", u"T", text));
    EXPECT_FALSE(registry_write_string(u"HKEY_USERS\\A", u"T", u"lost"));
    std::uint32_t value = 99;
    EXPECT_FALSE(registry_read_dword(u"HKEY_USERS\\A", u"N", value));
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
    EXPECT_THAT(said, testing::HasSubstr("registry.txt"));
    EXPECT_TRUE(test::read_file(file) == before);
}

TEST_F(Registry, SeesEveryChangeWithoutReadingAnUnchangedFile)
{
    for (std::uint32_t value = 0; value < 10; ++value) {
        test::write_file(file, "[HKEY_USERS\\A]\nN = " + std::to_string(value));
        ASSERT_EQ(number(u"N"), value);
    }

    const platform::Descriptor watch(inotify_init1(IN_NONBLOCK));
    ASSERT_GE(inotify_add_watch(watch.get(), file.c_str(), IN_OPEN), 0);
    EXPECT_TRUE(test::eventually([&] {
        char events[256];
        return number(u"N") == 9 && read(watch.get(), events, sizeof events) < 0;
    }));
}

} // namespace
} // namespace liba
