/*
 * Copies text between the system clipboard and byte buffers, in either of two encodings. The
 * reader takes its copy in the constructor, while the writer hands out memory and publishes the
 * text in its destructor. For other formats both stay empty, which is what makes them invalid.
 */
#include "base/services/clipboard.h"

#include "base/text/strings.h"
#include "platform/windows/clipboard.h"

#include <cstring>

namespace os {
namespace {

bool is_text(ClipboardFormat format)
{
    return format == ClipboardFormat::Text || format == ClipboardFormat::UnicodeText;
}

template <typename String>
std::vector<std::byte> with_terminator(const String& text)
{
    // The terminator is copied too, so even an empty text gives a reader that is valid.
    const auto bytes = std::as_bytes(std::span(text.c_str(), text.size() + 1));
    return {bytes.begin(), bytes.end()};
}

template <typename String>
String up_to_terminator(std::span<const std::byte> bytes)
{
    using Character = typename String::value_type;
    // Bytes that don't fill a character are dropped: five bytes give two char16_t. Without a
    // terminator the whole text is kept.
    String text(bytes.size() / sizeof(Character), Character{});
    std::memcpy(text.data(), bytes.data(), text.size() * sizeof(Character));
    return text.substr(0, text.find(Character{}));
}

} // namespace

ClipboardReader::ClipboardReader(ClipboardFormat format)
{
    const auto text = is_text(format) ? platform::clipboard_text() : std::nullopt;
    if (!text)
        return;
    data_ = format == ClipboardFormat::Text ? with_terminator(liba::wide_to_ansi(*text))
                                            : with_terminator(*text);
}

ClipboardWriter::ClipboardWriter(ClipboardFormat format, size_t size)
    : format_(format)
    , data_(is_text(format) ? size : 0)
{}

ClipboardWriter::~ClipboardWriter()
{
    if (!is_valid())
        return;
    platform::set_clipboard_text(format_ == ClipboardFormat::Text
                                     ? liba::ansi_to_wide(up_to_terminator<std::string>(data_))
                                     : up_to_terminator<std::u16string>(data_));
}

} // namespace os
