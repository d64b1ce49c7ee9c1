/*
 * Writes a text to the clipboard as 8-bit characters and reads it back both in that form and as
 * UTF-16, while Riff can't be written and Dib isn't there to read.
 */
#include "base/application.h"
#include "base/services/clipboard.h"
#include "platform/windows/clipboard.h"
#include "support/scratch_device.h"

#include <gtest/gtest.h>

namespace os {
namespace {

std::string read(ClipboardFormat format)
{
    const ClipboardReader reader(format);
    return {reinterpret_cast<const char*>(reader.data().data()), reader.size()};
}

TEST(Clipboard, HoldsOneTextInTwoFormatsAndNothingElse)
{
    using namespace std::literals;
    const test::ScratchDevice device;
    const Application application(u"Quillory");
    EXPECT_FALSE(ClipboardReader(ClipboardFormat::UnicodeText).is_valid());
    {
        ClipboardWriter writer(ClipboardFormat::Text, 8);
        writer.data()[0] = std::byte{0x80};
        // The text can be read only after the writer is destroyed at the end of this block.
        EXPECT_EQ(platform::clipboard_text(), std::nullopt);
    }
    EXPECT_FALSE(ClipboardWriter(ClipboardFormat::Riff, 8).is_valid());
    EXPECT_FALSE(ClipboardReader(ClipboardFormat::Dib).is_valid());

    EXPECT_EQ(platform::clipboard_text(), u"€");
    // Byte 0x80 is the euro sign, U+20AC, in Windows-1252: low byte AC, high byte 20, then a
    // two-byte zero.
    EXPECT_EQ(read(ClipboardFormat::UnicodeText), "\xAC\x20\0\0"s);
    EXPECT_EQ(read(ClipboardFormat::Text), "\x80\0"s);
}

} // namespace
} // namespace os
