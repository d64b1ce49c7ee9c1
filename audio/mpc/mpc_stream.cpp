#include "audio/mpc/mpc_stream.h"

#include "audio/codec/file_window.h"
#include "audio/mp3/id3v2_tag.h"
#include "base/files/binary.h"

#include <algorithm>
#include <array>
#include <climits>

namespace audio {
namespace {

constexpr std::string_view version7_mark = "MP+";
constexpr std::string_view version8_mark = "MPCK";
constexpr std::string_view stream_header_key = "SH";
constexpr std::string_view audio_key = "AP";

/// The library keeps its place in the stream as a 32-bit count of bits.
constexpr std::int64_t longest_stream = UINT32_MAX / CHAR_BIT;

/// A frame of version 7 begins with its length, which leaves itself out.
constexpr int version7_length_bits = 20;

/// Version 7 is read as 32-bit words, each from its highest bit down. The first frame follows six
/// words of header and the encoder's version.
constexpr int word_bits = 32;
constexpr std::int64_t version7_header_size = 24;
constexpr std::int64_t version7_first_frame = version7_header_size * CHAR_BIT + 8;

/// A mark for every so many frames, so that a seek walks at most this many again.
constexpr std::int64_t frames_between_marks = 4096;

std::uint32_t word_at(std::span<const std::byte> bytes, size_t offset)
{
    std::uint32_t word = 0;
    for (size_t i = 0; i < 4 && offset + i < bytes.size(); ++i)
        word |= std::to_integer<std::uint32_t>(bytes[offset + i]) << (CHAR_BIT * i);
    return word;
}

/// The length of the version 7 frame that begins at `bit` of a stream that begins at `start`.
std::int64_t version7_frame_length(FileWindow& window, std::int64_t start, std::int64_t bit)
{
    const auto bytes = window.bytes_at(start + bit / word_bits * 4, 8);
    const std::uint64_t words = std::uint64_t{word_at(bytes, 0)} << word_bits | word_at(bytes, 4);
    const auto shift = 2 * word_bits - version7_length_bits - bit % word_bits;
    return static_cast<std::int64_t>(words >> shift & ((1U << version7_length_bits) - 1));
}

/// Enough for the start of a tag or a packet. Behind the end of the file it is zeros.
using Peek = std::array<char, 16>;

Peek peek(FileWindow& window, std::int64_t offset)
{
    Peek bytes{};
    std::ranges::copy(window.bytes_at(offset, bytes.size()),
                      std::as_writable_bytes(std::span(bytes)).begin());
    return bytes;
}

bool starts_with(const Peek& bytes, std::string_view mark)
{
    return std::string_view(bytes.data(), bytes.size()).starts_with(mark);
}

/// Seven bits a byte, the high ones first; the top bit says that another byte follows. Removes the
/// number from `bytes`. 0 if it is longer than any real size or count of samples.
std::int64_t take_number(std::span<const char>& bytes)
{
    constexpr size_t most_digits = 5;
    std::int64_t value = 0;
    for (size_t i = 0; i < std::min(most_digits, bytes.size()); ++i) {
        value = value << 7 | (bytes[i] & 0x7F);
        if ((bytes[i] & 0x80) == 0) {
            bytes = bytes.subspan(i + 1);
            return value;
        }
    }
    return 0;
}

/// A key of two capitals, a size that counts the whole packet, and the content.
struct Packet {
    Peek start{};
    std::int64_t size = 0; ///< 0 if no whole packet stands there.
    size_t content_offset = 0;

    [[nodiscard]] bool is(std::string_view key) const
    {
        return size != 0 && starts_with(start, key);
    }
};

Packet packet_at(FileWindow& window, std::int64_t offset, std::int64_t limit)
{
    constexpr size_t key_size = 2;
    const auto is_capital = [](char letter) { return letter >= 'A' && letter <= 'Z'; };

    const Peek start = peek(window, offset);
    std::span<const char> rest = std::span(start).subspan(key_size);
    const std::int64_t size = take_number(rest);
    const size_t content_offset = start.size() - rest.size();
    if (!is_capital(start[0]) || !is_capital(start[1]) ||
        size < static_cast<std::int64_t>(content_offset) || size > limit - offset)
        return {};
    return {start, size, content_offset};
}

bool is_sound_stream_header(const Packet& packet)
{
    constexpr std::int64_t longest_header = 64;
    constexpr size_t sample_count_offset = 5; ///< Behind a checksum and the version.
    if (!packet.is(stream_header_key) || packet.size > longest_header)
        return false;
    auto content = std::span(packet.start).subspan(packet.content_offset + sample_count_offset);
    return take_number(content) != 0;
}

} // namespace

MpcStream::MpcStream(std::u16string_view path)
    : file_(path, os::File::Mode::Read)
{
    FileWindow window(file_);
    const auto is_stream_start = [](std::span<const std::byte> bytes) {
        const std::string_view start(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return start.starts_with(version7_mark) || start.starts_with(version8_mark);
    };
    start_ = skip_id3v2_tags(window, 0, file_.size(), is_stream_start);
    const Peek start = peek(window, start_);
    if (starts_with(start, version7_mark)) {
        end_ = std::min(file_.size(), start_ + longest_stream);
        is_version7_ = true;
        frame_marks_.push_back(version7_first_frame);
    } else if (starts_with(start, version8_mark))
        find_packets(window);
}

void MpcStream::find_packets(FileWindow& window)
{
    const std::int64_t limit = std::min(file_.size(), longest_stream);
    const Packet stream_header = packet_at(window, start_ + std::ssize(version8_mark), limit);
    if (!is_sound_stream_header(stream_header))
        return;
    header_.resize(version8_mark.size() + stream_header.size);
    if (!file_.set_position(start_) || !liba::read_exactly(file_, header_))
        return;

    start_ = file_.get_position();
    std::int64_t walked = 0;
    const auto may_walk_on = [&] { return ++walked <= most_packets; };
    Packet packet = packet_at(window, start_, limit);
    for (; packet.size != 0 && !packet.is(audio_key) && may_walk_on();
         packet = packet_at(window, start_, limit))
        start_ += packet.size;
    first_packet_ = start_;
    for (auto end = start_; packet.is(audio_key) && may_walk_on();
         packet = packet_at(window, end, limit)) {
        end += packet.size;
        end_ = end;
        ++packets_;
    }
}

std::int64_t MpcStream::frame_limit(std::int64_t frames_per_packet) const
{
    return packets_ != 0 ? packets_ * frames_per_packet : size() * CHAR_BIT / version7_length_bits;
}

std::int64_t MpcStream::restart_without(std::int64_t count)
{
    position_ = 0;
    if (is_version7_)
        return restart_version7_without(count);
    if (packets_ == 0)
        return 0;
    start_ = first_packet_;
    FileWindow window(file_);
    for (std::int64_t i = 0; i < count; ++i)
        start_ += packet_at(window, start_, end_).size;
    return count;
}

std::int64_t MpcStream::restart_version7_without(std::int64_t count)
{
    const std::int64_t wanted = std::max<std::int64_t>(count - frames_left_to_library, 0);
    const std::int64_t bits = (end_ - start_) * CHAR_BIT;
    const auto mark = std::min<size_t>(wanted / frames_between_marks, frame_marks_.size() - 1);
    std::int64_t frame = static_cast<std::int64_t>(mark) * frames_between_marks;
    std::int64_t bit = frame_marks_[mark];

    FileWindow window(file_);
    for (std::int64_t walked = 0;
         frame < wanted && walked < most_packets && bit + version7_length_bits <= bits; ++walked) {
        bit += version7_length_bits + version7_frame_length(window, start_, bit);
        ++frame;
        if (frame % frames_between_marks == 0 &&
            frame / frames_between_marks == std::ssize(frame_marks_))
            frame_marks_.push_back(bit);
    }
    bits_left_out_ = bit - version7_first_frame;
    return frame;
}

size_t MpcStream::read_version7_frames(std::span<std::byte> buffer)
{
    // Word i of what the library is shown is the 32 bits of the file that begin `bits_left_out_`
    // behind the start of word i.
    const std::int64_t first_word = position_ / 4;
    const std::int64_t last_word = (position_ + std::ssize(buffer) - 1) / 4;
    const std::int64_t skipped_words = bits_left_out_ / word_bits;
    const auto shift = static_cast<int>(bits_left_out_ % word_bits);
    std::vector<std::byte> file_words(static_cast<size_t>(last_word - first_word + 2) * 4);
    file_.set_position(start_ + (first_word + skipped_words) * 4);
    file_.read(file_words);

    for (size_t i = 0; i < buffer.size(); ++i) {
        const std::int64_t byte = position_ + static_cast<std::int64_t>(i);
        const auto at = static_cast<size_t>(byte / 4 - first_word) * 4;
        const std::uint64_t words =
            std::uint64_t{word_at(file_words, at)} << word_bits | word_at(file_words, at + 4);
        const auto word = static_cast<std::uint32_t>(words >> (word_bits - shift));
        buffer[i] = static_cast<std::byte>(word >> (CHAR_BIT * (byte % 4)));
    }
    return buffer.size();
}

size_t MpcStream::read(std::span<std::byte> buffer)
{
    if (is_version7_ && bits_left_out_ != 0) {
        buffer = buffer.first(std::clamp<std::int64_t>(size() - position_, 0, std::ssize(buffer)));
        size_t count = 0;
        if (position_ < version7_header_size) {
            file_.set_position(start_ + position_);
            count = file_.read(buffer.first(
                std::min<std::int64_t>(version7_header_size - position_, std::ssize(buffer))));
            position_ += static_cast<std::int64_t>(count);
            if (position_ < version7_header_size)
                return count;
        }
        const size_t frames = read_version7_frames(buffer.subspan(count));
        position_ += static_cast<std::int64_t>(frames);
        return count + frames;
    }

    buffer = buffer.first(std::clamp<std::int64_t>(size() - position_, 0, std::ssize(buffer)));
    const auto header = std::span(header_).subspan(std::min(position_, std::ssize(header_)));
    size_t count = std::min(header.size(), buffer.size());
    std::copy_n(header.begin(), count, buffer.begin());

    file_.set_position(start_ + std::max<std::int64_t>(position_ - std::ssize(header_), 0));
    count += file_.read(buffer.subspan(count));
    position_ += static_cast<std::int64_t>(count);
    return count;
}

std::int64_t MpcStream::size() const
{
    if (bits_left_out_ == 0)
        return std::ssize(header_) + end_ - start_;
    const std::int64_t frame_bits = (end_ - start_) * CHAR_BIT - version7_header_size * CHAR_BIT;
    return version7_header_size + (frame_bits - bits_left_out_ + word_bits - 1) / word_bits * 4;
}

bool MpcStream::set_position(std::int64_t position)
{
    if (position < 0)
        return false;
    position_ = position;
    return true;
}

} // namespace audio
