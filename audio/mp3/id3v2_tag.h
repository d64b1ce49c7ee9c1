#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace audio {

/// Enough of a file's start to tell whether an ID3v2 tag stands there, and how long it is.
constexpr size_t id3v2_header_size = 10;

/// The bytes that the ID3v2 tag at the start of `bytes` takes, footer included; 0 if none stands
/// there. Only a header of a known version whose size digits are all 7-bit is taken for one.
[[nodiscard]] std::int64_t id3v2_tag_size(std::span<const std::byte> bytes);

} // namespace audio
