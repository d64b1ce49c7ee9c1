#include "audio/wav/riff.h"

#include <algorithm>

namespace audio {
namespace {

constexpr size_t chunk_header_size = sizeof(FourCC) + sizeof(std::uint32_t);

/// The headers of a real file lie in its first window or two, and a file padded with empty chunks
/// holds some 8,000 to a window. So many reads walk half a million chunks in a few milliseconds,
/// and as many far-apart chunks in as many reads.
constexpr int most_window_reads = 64;

} // namespace

ChunkWalk::ChunkWalk(os::File& file, std::int64_t position, Padding padding)
    : window_(file)
    , position_(position)
    , padding_(padding)
{}

std::optional<Chunk> ChunkWalk::next()
{
    const auto header = window_.bytes_at(position_, chunk_header_size);
    if (header.size() < chunk_header_size || window_.reads() > most_window_reads)
        return std::nullopt;
    const Chunk chunk{
        .code = liba::load_le<FourCC>(header),
        .size = liba::load_le<std::uint32_t>(header, sizeof(FourCC)),
        .content = position_ + static_cast<std::int64_t>(chunk_header_size),
    };
    const bool padded = padding_ == Padding::ToEvenSize && chunk.size % 2 != 0;
    position_ = chunk.content + chunk.size + (padded ? 1 : 0);
    return chunk;
}

bool read_fourcc(os::File& file, FourCC code)
{
    FourCC found = 0;
    return read_fields(file, found) && found == code;
}

bool find_chunk(os::File& file, std::uint32_t& size, FourCC code)
{
    ChunkWalk walk(file, file.get_position());
    while (const auto chunk = walk.next()) {
        if (chunk->code == code) {
            size = chunk->size;
            return file.set_position(chunk->content);
        }
    }
    return false;
}

bool chunks_reach_end(os::File& file, std::int64_t position, Padding padding)
{
    const std::int64_t end = file.size();
    ChunkWalk walk(file, position, padding);
    while (walk.position() < end && walk.next()) {
    }
    return walk.position() == end;
}

bool leave_chunk(os::File& file, std::int64_t start, std::uint32_t size)
{
    return file.set_position(std::max(file.get_position(), start + size));
}

} // namespace audio
