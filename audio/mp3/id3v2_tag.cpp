/*
 * Recognises ID3v2 headers and steps over the tags that stand in a row. Each header is read into
 * two candidate sizes, one for each way of writing them, and the walk chooses between them by
 * looking at what stands where each would end. The walk stops at the first place with no known
 * header or no usable size, and returns that offset.
 */
#include "audio/mp3/id3v2_tag.h"

#include "audio/codec/file_window.h"

#include <optional>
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

/// The two ways that a tag's size is found written.
struct TagSizes {
    std::int64_t synchsafe = 0; ///< 0 where a digit has its eighth bit set.
    std::int64_t plain = 0;
};

/// The sizes that the tag at the start of `bytes` may have, header and footer included.
std::optional<TagSizes> tag_sizes(std::span<const std::byte> bytes)
{
    if (bytes.size() < id3v2_header_size ||
        std::string_view(reinterpret_cast<const char*>(bytes.data()), tag_mark.size()) != tag_mark)
        return std::nullopt;
    const int version = byte_at(bytes, version_offset);
    if (version < oldest_version || version > newest_version)
        return std::nullopt;

    std::int64_t synchsafe = 0;
    std::int64_t plain = 0;
    bool is_synchsafe = true;
    for (size_t i = size_offset; i < id3v2_header_size; ++i) {
        is_synchsafe = is_synchsafe && byte_at(bytes, i) < digit_limit;
        // The bytes 00 00 02 01 make 257 as digits of seven bits, and 513 as a plain number.
        synchsafe = synchsafe << digit_bits | (byte_at(bytes, i) & (digit_limit - 1));
        plain = plain << 8 | byte_at(bytes, i);
    }
    const bool footer = (byte_at(bytes, flags_offset) & has_footer) != 0;
    // The written size counts neither header nor footer, so 10 or 20 bytes are added. A usable
    // size is thus never 0, which leaves 0 free to mark an unusable one.
    const auto frame = static_cast<std::int64_t>(id3v2_header_size) * (footer ? 2 : 1);
    return TagSizes{is_synchsafe ? frame + synchsafe : 0, frame + plain};
}

} // namespace

bool starts_id3v2_tag(std::span<const std::byte> bytes)
{
    return tag_sizes(bytes).has_value();
}

std::int64_t skip_id3v2_tags(FileWindow& window, std::int64_t offset, std::int64_t file_size,
                             const IsAudioStart& is_audio)
{
    const auto lands_well = [&](std::int64_t end) {
        const auto bytes = window.bytes_at(end, audio_start_size);
        // A tag may also be the last thing in the file, with nothing behind it to recognise.
        return end == file_size || is_audio(bytes) || starts_id3v2_tag(bytes);
    };
    for (int tags = 0; tags < most_tags_in_a_row; ++tags) {
        const auto sizes = tag_sizes(window.bytes_at(offset, id3v2_header_size));
        if (!sizes)
            break;
        const std::int64_t synchsafe_end = offset + sizes->synchsafe;
        const std::int64_t plain_end = offset + sizes->plain;
        const bool synchsafe_fits = sizes->synchsafe != 0 && synchsafe_end <= file_size;
        // A last byte below 128 behind three zeros reads the same both ways, so there is no second
        // end to try. Otherwise the plain size wins only if the synchsafe one does not fit or
        // lands on nothing known.
        const bool plain_lands_instead = plain_end <= file_size && plain_end != synchsafe_end &&
                                         !(synchsafe_fits && lands_well(synchsafe_end)) &&
                                         lands_well(plain_end);
        if (!synchsafe_fits && !plain_lands_instead)
            break;
        // A synchsafe size that fits is taken even if neither end lands well.
        offset = plain_lands_instead ? plain_end : synchsafe_end;
    }
    return offset;
}

} // namespace audio
