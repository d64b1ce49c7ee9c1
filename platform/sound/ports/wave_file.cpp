/*
 * Reads and writes PCM WAV files. The reader walks the chunks once, on construction, and keeps the
 * format and the place of the audio, from which it later turns frame numbers into byte offsets.
 * Frames should be read only once is_ok() holds, since reading divides by the frame size. The
 * writer puts a header of fixed size first, adds audio behind it, and rewrites the header after
 * each addition so that its sizes match.
 */
#include "platform/sound/ports/wave_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string_view>

namespace platform {
namespace {

static_assert(std::endian::native == std::endian::little, "chunk sizes are read as stored");

constexpr std::size_t riff_header_size = 12;
constexpr std::size_t chunk_header_size = 8;
constexpr std::size_t format_size = 16;
// 12 + 2 * 8 + 16 = 44 bytes, so the writer's audio starts at offset 44.
constexpr std::size_t header_size = riff_header_size + 2 * chunk_header_size + format_size;

constexpr std::uint32_t pcm_tag = 1;
/// Other programs write this tag for more than 16 bits or two channels, and the real one later.
constexpr std::uint32_t extensible_tag = 0xFFFE;
// Counted from the start of the format chunk's content, where the sub-format identifier begins
// with the tag.
constexpr std::size_t real_tag_offset = 24;

/// The chunks are read a window at a time, and looked through as far as the program's own WAV
/// reader looks: 160 MiB, which a file padded with millions of empty chunks may fill and still
/// play, and which take a tenth of a second to read.
constexpr std::int64_t window_size = 64 << 10;
constexpr int most_window_reads = 2560;

bool has_name(std::span<const std::byte> bytes, std::size_t at, std::string_view name)
{
    // The size is checked first, because subspan must not reach beyond the end.
    return bytes.size() >= at + name.size() &&
           std::ranges::equal(bytes.subspan(at, name.size()), std::as_bytes(std::span(name)));
}

/// Bytes beyond the end count as zero.
std::uint32_t number(std::span<const std::byte> bytes, std::size_t at, std::size_t size)
{
    std::uint32_t value = 0;
    // Lowest byte first: the bytes 44 AC (hex) give 0xAC44, which is 44100.
    for (std::size_t i = 0; i < size && at + i < bytes.size(); ++i)
        value |= std::to_integer<std::uint32_t>(bytes[at + i]) << (8 * i);
    return value;
}

WaveFormat parse_format(std::span<const std::byte> chunk)
{
    const bool is_extensible = number(chunk, 0, 2) == extensible_tag;
    // The empty format returned for any other tag has no channels, so is_supported() and with it
    // is_ok() turn the file down.
    if (number(chunk, is_extensible ? real_tag_offset : 0, 2) != pcm_tag)
        return {};
    // A stored rate too large for an int turns negative here, and is_supported() then rejects it.
    return {.channels = static_cast<int>(number(chunk, 2, 2)),
            .bits_per_sample = static_cast<int>(number(chunk, 14, 2)),
            .sample_rate = static_cast<int>(number(chunk, 4, 4))};
}

std::string little_endian(std::size_t value, std::size_t size)
{
    std::string bytes;
    // 300 in 4 bytes becomes 2C 01 00 00 (hex).
    for (; bytes.size() < size; value >>= 8)
        bytes += static_cast<char>(value);
    return bytes;
}

} // namespace

WaveFileReader::WaveFileReader(const std::filesystem::path& path)
    : file_(File::open_host(path, OpenMode::Read))
{
    // If the file didn't open or is too short, the names don't match, and data_offset_ stays 0 as
    // the sign of failure.
    const auto riff = read_bytes(0, riff_header_size);
    if (has_name(riff, 0, "RIFF") && has_name(riff, chunk_header_size, "WAVE"))
        find_chunks();
}

// Steps from chunk header to chunk header until the audio is found, so a format chunk has to come
// before it to count.
void WaveFileReader::find_chunks()
{
    std::vector<std::byte> window;
    std::int64_t window_start = 0;
    int reads = 0;
    constexpr auto header_bytes = static_cast<std::int64_t>(chunk_header_size);
    for (std::int64_t at = riff_header_size; data_offset_ == 0;) {
        // Reads again only when the next header isn't wholly in the window. Small chunks thus
        // share one read, and the content of large ones is skipped.
        if (at < window_start ||
            at + header_bytes > window_start + static_cast<std::int64_t>(window.size())) {
            if (++reads > most_window_reads)
                return;
            window = read_bytes(at, window_size);
            window_start = at;
        }
        // Still too short after a fresh read: the file ends here without audio.
        if (at + header_bytes > window_start + static_cast<std::int64_t>(window.size()))
            return;
        // Read as stored, which matters over millions of chunks.
        std::array<char, chunk_header_size> chunk{};
        std::memcpy(chunk.data(), &window[at - window_start], chunk.size());
        std::uint32_t size = 0;
        std::memcpy(&size, &chunk[4], sizeof size);
        const std::string_view name(chunk.data(), 4);
        at += chunk_header_size;
        // A read of its own, since the content may reach past the window. 26 bytes cover
        // everything parse_format looks at, up to the real tag.
        if (name == "fmt ")
            format_ = parse_format(read_bytes(at, real_tag_offset + 2));
        if (name == "data") {
            data_offset_ = at;
            // The size as the header claims it; frames() and read() cope with a file that holds
            // less.
            data_size_ = size;
        }
        // Chunks start at even offsets: content of 5 bytes takes up 6.
        at += size + size % 2;
    }
}

std::int64_t WaveFileReader::frames() const
{
    const auto frame_size = static_cast<std::int64_t>(format_.frame_size());
    if (!file_ || frame_size == 0)
        return 0;
    // The smaller of what the header claims and what is there: with 1000 bytes claimed, 600
    // present and 4-byte frames, 150 frames. The file's size is asked for anew at each call. The
    // max covers a file that ends before its audio begins.
    return std::min(data_size_, std::max<std::int64_t>(file_->size() - data_offset_, 0)) /
           frame_size;
}

std::vector<std::byte> WaveFileReader::read(std::int64_t first, std::int64_t count)
{
    const auto frame_size = static_cast<std::int64_t>(format_.frame_size());
    // Zero if `first` is beyond the claimed end, which makes the result empty.
    const std::int64_t left = std::max<std::int64_t>(data_size_ / frame_size - first, 0);
    auto bytes = read_bytes(data_offset_ + first * frame_size, std::min(count, left) * frame_size);
    // A file cut off within a frame loses that rest: of 10 bytes with 4-byte frames, 8 stay.
    bytes.resize(bytes.size() - bytes.size() % frame_size);
    return bytes;
}

std::vector<std::byte> WaveFileReader::read_bytes(std::int64_t offset, std::int64_t count)
{
    // Must come before the vector is made, where a negative count would become a huge size.
    if (count <= 0 || !file_)
        return {};
    std::vector<std::byte> bytes(count);
    // Shrinks to the bytes that were really read.
    bytes.resize(file_->read_at(offset, bytes));
    return bytes;
}

std::optional<WaveFileWriter> WaveFileWriter::create(const std::filesystem::path& path,
                                                     const WaveFormat& format,
                                                     std::error_code& error)
{
    auto file = File::create_host(path, error);
    if (!file)
        return std::nullopt;
    WaveFileWriter writer(std::move(*file), format);
    // Written at once, so that a file that never gets any audio is a complete WAV file too.
    if (!writer.write_header()) {
        // write_header() gives no reason, so one is set here. As it isn't file_exists,
        // open_file_speaker stops at it instead of trying the next number.
        error = make_error_code(std::errc::io_error);
        return std::nullopt;
    }
    return writer;
}

WaveFileWriter::WaveFileWriter(File file, const WaveFormat& format)
    : file_(std::move(file))
    , format_(format)
{}

bool WaveFileWriter::append(std::span<const std::byte> frames)
{
    // Spares a rewrite of the header when FileSpeaker had no frames due.
    if (frames.empty())
        return true;
    // The audio goes first and the header after it. In between, a reader sees the old sizes and
    // ignores the extra bytes; the other way round, the header would promise audio that isn't
    // there yet.
    if (!write_at(header_size + data_size_, frames))
        return false;
    // Counted only after a full write, so after a failure the next append starts at the same
    // offset.
    data_size_ += frames.size();
    return write_header();
}

bool WaveFileWriter::write_at(std::size_t offset, std::span<const std::byte> bytes)
{
    // A partial write counts as a failure.
    return file_.write_at(static_cast<std::int64_t>(offset), bytes) == bytes.size();
}

bool WaveFileWriter::write_header()
{
    // This size leaves out the first 8 bytes, the name and the size itself: 1000 bytes of audio
    // give 44 - 8 + 1000 = 1036.
    std::string header = "RIFF" + little_endian(header_size - chunk_header_size + data_size_, 4);
    header += "WAVEfmt " + little_endian(format_size, 4);
    header += little_endian(pcm_tag, 2);
    header += little_endian(format_.channels, 2);
    header += little_endian(format_.sample_rate, 4);
    // Bytes per second: 44100 Hz with 4-byte frames gives 176400.
    header += little_endian(format_.sample_rate * format_.frame_size(), 4);
    header += little_endian(format_.frame_size(), 2);
    header += little_endian(format_.bits_per_sample, 2);
    header += "data" + little_endian(data_size_, 4);
    return write_at(0, std::as_bytes(std::span(header)));
}

} // namespace platform
