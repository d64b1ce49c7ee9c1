#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace skinner {

/// The first `limit` bytes that a zlib stream holds. Of a broken stream, the bytes before the
/// break. The checksum is ignored. Room for the output is made once: for `limit` bytes, or for as
/// many as the stream could hold at the best compression that the format allows, if that is fewer.
[[nodiscard]] std::vector<std::uint8_t> inflate_zlib_stream(std::span<const std::byte> stream,
                                                            std::size_t limit);

} // namespace skinner
