#pragma once

#include "base/files/binary.h"
#include "base/files/file.h"

#include <array>
#include <string_view>

// A RIFF file is a row of chunks: a four-character code, a size, and that many bytes. We neither
// write nor expect a pad byte behind a chunk of odd size, though most other programs put one there.

namespace audio {

using FourCC = std::uint32_t;

[[nodiscard]] consteval FourCC fourcc(std::string_view code)
{
    return code[0] | code[1] << 8 | code[2] << 16 | code[3] << 24;
}

/// Reads numbers that follow one another, each as wide as its type. All of them, or none.
template <std::integral... Fields>
[[nodiscard]] bool read_fields(os::File& file, Fields&... fields)
{
    std::array<std::byte, (sizeof(Fields) + ...)> bytes{};
    if (!liba::read_exactly(file, bytes))
        return false;
    size_t offset = 0;
    ((fields = liba::load_le<Fields>(bytes, offset), offset += sizeof(Fields)), ...);
    return true;
}

template <std::integral... Fields>
[[nodiscard]] bool write_fields(os::File& file, Fields... fields)
{
    std::array<std::byte, (sizeof(Fields) + ...)> bytes{};
    size_t offset = 0;
    ((liba::store_le(bytes, offset, fields), offset += sizeof(Fields)), ...);
    return liba::write_exactly(file, bytes);
}

enum class Padding { None, ToEvenSize };

/// Whether the next four bytes are `code`.
[[nodiscard]] bool read_fourcc(os::File& file, FourCC code);

/// Searches forward from the chunk that the file stands at, and stops at the content of the one
/// that is called `code`. False if there is none, or if the walk gives up before it.
[[nodiscard]] bool find_chunk(os::File& file, std::uint32_t& size, FourCC code);

/// Whether the chunks from `position` fill the file exactly to `end`. A file of millions of tiny
/// chunks is no recording, and a walk gives up on it.
[[nodiscard]] bool chunks_reach(os::File& file, std::int64_t position, std::int64_t end,
                                Padding padding);

/// Skips what is still unread of the chunk whose content began at `start`.
[[nodiscard]] bool leave_chunk(os::File& file, std::int64_t start, std::uint32_t size);

} // namespace audio
