#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace audio {

constexpr int mp3_header_size = 4;

enum class MpegVersion { None, Mpeg1, Mpeg2, Mpeg25 };

/// What the header of an MPEG audio frame says.
struct Mp3FrameInfo {
    MpegVersion version = MpegVersion::None;
    int layer = 0; ///< 1, 2 or 3.
    int channels = 0;
    int sample_rate = 0;
    int bitrate = 0;      ///< In kbit/s.
    int frame_length = 0; ///< In bytes, with header and padding; at most 1729.
    int samples_per_frame = 0;

    /// Whether the two frames can be of one stream, where only bit rate and length may vary.
    [[nodiscard]] bool matches(const Mp3FrameInfo& other) const;

    bool operator==(const Mp3FrameInfo&) const = default;
};

/// Free-format frames, whose header doesn't give their length, are not valid.
[[nodiscard]] bool mp3_header_valid(std::uint32_t header);

/// Parses the start of `bytes`. False, with `info` untouched, if no valid header stands there.
[[nodiscard]] bool parse_mp3_header(std::span<const std::byte> bytes, Mp3FrameInfo& info);

} // namespace audio
