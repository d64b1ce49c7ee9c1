#include "audio/mp3/id3v2_tag.h"

#include <string_view>

namespace audio {
namespace {

constexpr std::string_view tag_mark = "ID3";
constexpr int oldest_version = 2;
constexpr int newest_version = 4;
constexpr size_t version_offset = 3;
constexpr size_t flags_offset = 5;
constexpr size_t size_offset = 6;
constexpr int has_footer = 0x10;

/// A size is four digits of seven bits, so that no byte of it looks like a frame's sync.
constexpr int digit_bits = 7;
constexpr int digit_limit = 1 << digit_bits;

int byte_at(std::span<const std::byte> bytes, size_t offset)
{
    return std::to_integer<int>(bytes[offset]);
}

} // namespace

std::int64_t id3v2_tag_size(std::span<const std::byte> bytes)
{
    if (bytes.size() < id3v2_header_size)
        return 0;
    for (size_t i = 0; i < tag_mark.size(); ++i) {
        if (byte_at(bytes, i) != tag_mark[i])
            return 0;
    }
    const int version = byte_at(bytes, version_offset);
    if (version < oldest_version || version > newest_version)
        return 0;

    std::int64_t size = 0;
    for (size_t i = size_offset; i < id3v2_header_size; ++i) {
        if (byte_at(bytes, i) >= digit_limit)
            return 0;
        size = size << digit_bits | byte_at(bytes, i);
    }
    const bool footer = (byte_at(bytes, flags_offset) & has_footer) != 0;
    return static_cast<std::int64_t>(id3v2_header_size) * (footer ? 2 : 1) + size;
}

} // namespace audio
