#include "platform/text/unicode.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Unicode, ConvertsUtf8AndReplacesWhatIsBroken)
{
    EXPECT_EQ(from_utf8("aé日🎙"), u"aé日🎙");
    EXPECT_EQ(to_utf8(u"aé日🎙"), "aé日🎙");

    for (const char* broken : {"\x80z", "\xC3z", "\xC0\xAFz", "\xED\xA0\x80z", "\xF4\x90\x80\x80z"})
        EXPECT_EQ(from_utf8(broken), u"\uFFFDz");
    EXPECT_EQ(to_utf8(std::u16string{0xD83C, u'z', 0xDC00}), "\uFFFDz\uFFFD");
}

TEST(Unicode, TheAnsiCodePageIsWindows1252)
{
    EXPECT_EQ(from_ansi("\x80\x85\x9F\xE9"), u"€…Ÿé");
    EXPECT_EQ(to_ansi(u"€é日🎙\x80"), "\x80\xE9???");
}

} // namespace
} // namespace platform
