#include "audio/wav/riff.h"

#include "audio/codec/file_window.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

namespace audio {
namespace {

static_assert(std::endian::native == std::endian::little, "chunk headers are read as stored");

constexpr size_t chunk_header_size = sizeof(FourCC) + sizeof(std::uint32_t);

/// The headers of a real file lie in its first window or two. Some programs pad a file with empty
/// chunks, 8,192 of which fill a window: 16 million of them take 2,049 windows, and still play.
/// Beyond that a search gives up, after 160 MiB of reads, however much empty padding follows.
constexpr int most_window_reads = 2560;

struct Chunk {
    FourCC code = 0;
    std::uint32_t size = 0;
    std::int64_t content = 0; ///< Where its content begins.
};

/// The chunks of a file one after another, read a window at a time. It gives up as if the file
/// ended there once it has read too much of it.
class ChunkWalk {
public:
    /// `file` must outlive the walk, which leaves its position anywhere.
    ChunkWalk(os::File& file, std::int64_t position, Padding padding = Padding::None);

    /// Nothing where the file or the walk ends.
    [[nodiscard]] std::optional<Chunk> next();

    /// Behind the last chunk that `next` gave.
    [[nodiscard]] std::int64_t position() const { return position_; }

private:
    FileWindow window_;
    std::int64_t position_;
    const Padding padding_;
};

ChunkWalk::ChunkWalk(os::File& file, std::int64_t position, Padding padding)
    : window_(file)
    , position_(position)
    , padding_(padding)
{}

// Inline, as a walk may take millions of chunks.
inline std::optional<Chunk> ChunkWalk::next()
{
    const auto header = window_.bytes_at(position_, chunk_header_size);
    if (header.size() < chunk_header_size || window_.reads() > most_window_reads)
        return std::nullopt;
    // As `liba::load_le` would, at a fraction of its cost, which matters over millions of chunks.
    std::array<std::uint32_t, 2> fields{};
    std::memcpy(fields.data(), header.data(), chunk_header_size);
    const Chunk chunk{
        .code = fields[0],
        .size = fields[1],
        .content = position_ + static_cast<std::int64_t>(chunk_header_size),
    };
    const bool padded = padding_ == Padding::ToEvenSize && chunk.size % 2 != 0;
    position_ = chunk.content + chunk.size + (padded ? 1 : 0);
    return chunk;
}

} // namespace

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

bool chunks_reach(os::File& file, std::int64_t position, std::int64_t end, Padding padding)
{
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
