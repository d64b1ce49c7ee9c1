/*
 * Finds the ID3v1 mark near the end of a file and cuts the fixed-width fields behind it into a
 * record. Field offsets count from behind the mark, just where the search ends. A missing mark or
 * a record cut short gives an empty result.
 */
#include "audio/mp3/id3v1_tag.h"

#include "base/text/strings.h"

#include <algorithm>

namespace audio {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view tag_mark = "TAG";
// The 128 bytes of a tag less its three-byte mark.
constexpr size_t tag_size = 125;
constexpr std::int64_t searched_tail = 1000;

/// A track number takes the comment's last byte, behind a zero.
constexpr size_t track_offset = 123;
constexpr size_t genre_offset = 124;

std::string read_at(os::File& file, std::int64_t offset, size_t count)
{
    std::string bytes(count, '\0');
    file.set_position(offset);
    // A short read shrinks the string, and its size tells the caller.
    bytes.resize(file.read(std::as_writable_bytes(std::span(bytes))));
    return bytes;
}

} // namespace

ID3v1Tag read_id3v1(std::u16string_view path)
{
    os::File file(path, os::File::Mode::Read);
    const std::int64_t offset = find_id3_tag(file);
    if (offset < 0)
        return {};
    const std::string bytes = read_at(file, offset, tag_size);
    if (bytes.size() < tag_size)
        return {};

    const auto text = [&](size_t start, size_t size) {
        return id3_text(bytes.substr(start, size));
    };
    // Unsigned, so that a genre above 127 does not come out negative.
    const auto number = [&](size_t at) { return static_cast<unsigned char>(bytes[at]); };
    return {
        .title = text(0, 30),
        .artist = text(30, 30),
        .album = text(60, 30),
        .year = text(90, 4),
        .comment = text(94, 30),
        .track = number(track_offset - 1) == 0 ? number(track_offset) : 0,
        .genre = number(genre_offset),
        .has_tag = true,
    };
}

std::int64_t find_id3_tag(os::File& file)
{
    const std::int64_t start = std::max<std::int64_t>(file.size() - searched_tail, 0);
    const size_t index = read_at(file, start, searched_tail).rfind(tag_mark);
    if (index == std::string::npos)
        return -1;
    // In a file of 5000 bytes the search starts at 4000, and a mark at index 872 gives 4875, with
    // 125 bytes left.
    return start + static_cast<std::int64_t>(index + tag_mark.size());
}

std::u16string id3_text(std::string_view field)
{
    // If all is padding, npos + 1 wraps to 0 and the field becomes empty.
    field = field.substr(0, field.find_last_not_of(" \0"sv) + 1);
    // Cutting at the first zero also drops a track number that stands behind one in the comment.
    return liba::ansi_to_wide(field.substr(0, field.find('\0')));
}

} // namespace audio
