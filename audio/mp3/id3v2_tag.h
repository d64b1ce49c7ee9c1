#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace audio {

class FileWindow;

/// Enough of a file's start to tell whether an ID3v2 tag stands there, and how long it is.
constexpr size_t id3v2_header_size = 10;

/// Whether the header of an ID3v2 tag of a known version stands at the start of `bytes`, whatever
/// its size says.
[[nodiscard]] bool starts_id3v2_tag(std::span<const std::byte> bytes);

/// Whether audio of the file's own kind begins with `bytes`: as many as its header needs, or fewer
/// where the file ends.
using IsAudioStart = std::function<bool(std::span<const std::byte> bytes)>;

/// The offset behind all the ID3v2 tags that stand in a row at `offset`; `offset` itself if none
/// does. A second tagger may put its tag in front of the first one's.
///
/// Some taggers write a tag's size as a plain number, not in digits of seven bits. Where only
/// that size lands on audio or on another tag, it is taken; else the size as it should be written.
/// A tag that would end behind the end of the file is not passed over.
///
/// At most `most_tags_in_a_row` are passed over, with one read of `window` each at most.
[[nodiscard]] std::int64_t skip_id3v2_tags(FileWindow& window, std::int64_t offset,
                                           std::int64_t file_size, const IsAudioStart& is_audio);

/// Two taggers are seen in one file, and now and then three.
constexpr int most_tags_in_a_row = 32;

/// The bytes that a check for audio, or for a tag, looks at.
constexpr size_t audio_start_size = 16;

} // namespace audio
