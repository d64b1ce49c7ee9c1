/*
 * Turns what is left in a reader into wide text: all the bytes are read at once, and their count
 * and first two values decide how they are decoded.
 */
#include "base/files/text_file.h"

#include "base/files/binary.h"
#include "base/text/strings.h"

#include <algorithm>

namespace liba {
namespace {

constexpr std::string_view utf16_mark = "\xFF\xFE";

std::string read_text_stream(ResourceReader& reader, size_t max_bytes)
{
    // A position beyond the end would give a negative count, which is huge as a size_t.
    const auto rest = std::max<std::int64_t>(reader.size() - reader.get_position(), 0);
    std::string bytes(std::min<size_t>(max_bytes, rest), '\0');
    if (!read_exactly(reader, std::as_writable_bytes(std::span(bytes))))
        return {};
    return bytes;
}

} // namespace

std::u16string read_text_stream_wide(ResourceReader& reader, size_t max_bytes)
{
    const std::string bytes = read_text_stream(reader, max_bytes);
    if (bytes.size() % sizeof(char16_t) != 0 || !bytes.starts_with(utf16_mark))
        return ansi_to_wide(bytes);

    std::u16string text;
    text.reserve((bytes.size() - utf16_mark.size()) / sizeof(char16_t));
    // FF FE 41 00 42 00 gives two characters, from offsets 2 and 4.
    for (size_t offset = utf16_mark.size(); offset < bytes.size(); offset += sizeof(char16_t))
        text += load_le<char16_t>(std::as_bytes(std::span(bytes)), offset);
    return text;
}

} // namespace liba
