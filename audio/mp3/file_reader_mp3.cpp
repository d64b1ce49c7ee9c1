#include "audio/mp3/file_reader_mp3.h"

#include "audio/codec/file_window.h"
#include "audio/mp3/id3v2_tag.h"
#include "platform/device/device.h"
#include "platform/text/unicode.h"

#include <algorithm>
#include <cstring>

namespace audio {
namespace {

bool is_frame_start(std::span<const std::byte> bytes)
{
    Mp3FrameInfo frame;
    return parse_mp3_header(bytes, frame);
}

} // namespace

FileReaderMP3::FileReaderMP3(std::u16string_view path)
    : file_(path, os::File::Mode::Read)
    , file_size_(file_.size())
{
    ok_ = file_.is_ok() && (file_size_ == 0 || find_stream());
    if (file_.is_ok() && !ok_) {
        platform::report(platform::to_utf8(path) + " has no MPEG audio frame within " +
                         std::to_string(longest_search >> 20) +
                         " MB of its start, behind its tags, so it is not played as MP3");
    }

    // The search has run past the first frame, but the buffer still holds it.
    read_position_ = 0;
    position_ = offset();
}

bool FileReaderMP3::find_stream()
{
    refill();
    skip_tags();
    may_skip_tags_ = false;
    Position give_up_at = offset() + longest_search;

    // Tags and other files are full of bytes that look like one header, but rarely of two.
    while (sync(first_frame_, give_up_at)) {
        advance(first_frame_.frame_length);
        Mp3FrameInfo next;
        if (parse_mp3_header(unread(), next) && next.matches(first_frame_))
            return true;
    }
    return false;
}

MP3Data FileReaderMP3::get_data(int /*count*/)
{
    const liba::Lock lock(mutex_);
    MP3Data frame = next_frame();
    position_ = offset();
    return frame;
}

void FileReaderMP3::end_audio_here()
{
    const liba::Lock lock(mutex_);
    is_out_of_audio_ = true;
}

MP3Data FileReaderMP3::next_frame()
{
    if (is_out_of_audio_)
        return {};
    may_skip_tags_ = true;
    Position give_up_at = offset() + longest_search;
    Mp3FrameInfo frame;
    while (ok_ && sync(frame, give_up_at)) {
        if (!frame.matches(first_frame_) || std::ssize(unread()) < frame.frame_length) {
            advance(1);
            continue;
        }
        const auto bytes = unread().first(std::min(unread().size(), slice_size));
        MP3Data slice{liba::SharedBuffer(slice_size), frame.frame_length};
        const auto copy = slice.buffer.make_unique();
        // Not std::ranges::copy, which in g++ 12 copies const bytes one at a time.
        std::fill(std::copy(bytes.begin(), bytes.end(), copy.begin()), copy.end(), std::byte{0});
        advance(frame.frame_length);
        return slice;
    }
    // A search that went on would find a frame now and then in anything at all, and would hand
    // the player a stream that stops and starts.
    is_out_of_audio_ = true;
    return {};
}

bool FileReaderMP3::sync(Mp3FrameInfo& frame, Position& give_up_at)
{
    for (refill(); !unread().empty() && offset() <= give_up_at; refill()) {
        if (parse_mp3_header(unread(), frame))
            return true;
        if (may_skip_tags_ && starts_id3v2_tag(unread())) {
            may_skip_tags_ = false;
            const Position before = offset();
            skip_tags();
            give_up_at += offset() - before;
            if (offset() != before)
                continue;
        }
        advance(1);
    }
    return false;
}

void FileReaderMP3::skip_tags()
{
    // A tag may hold pictures, megabytes of them, and is passed over without a search: at the
    // start, and in a stream that is tagged tracks put one behind another.
    if (!starts_id3v2_tag(unread()))
        return;
    const Position start = offset();
    FileWindow window(file_);
    const Position end = skip_id3v2_tags(window, start, file_size_, is_frame_start);
    bytes_read_ += window.bytes_read();
    // The window has moved the file, so the buffer is read again even where no tag was passed.
    move_to(end);
    refill();
}

void FileReaderMP3::refill()
{
    const auto kept = unread();
    if (kept.size() >= slice_size || file_.get_position() >= file_size_)
        return;
    std::memmove(buffer_.data(), kept.data(), kept.size());
    const size_t count = file_.read(std::span(buffer_).subspan(kept.size()));
    bytes_read_ += static_cast<std::int64_t>(count);
    fill_ = kept.size() + count;
    read_position_ = 0;
}

void FileReaderMP3::advance(size_t count)
{
    read_position_ = std::min(read_position_ + count, fill_);
}

void FileReaderMP3::move_to(Position position)
{
    file_.set_position(std::clamp<Position>(position, 0, file_size_));
    fill_ = 0;
    read_position_ = 0;
}

std::span<const std::byte> FileReaderMP3::unread() const
{
    return std::span(buffer_).first(fill_).subspan(read_position_);
}

FileReader::Position FileReaderMP3::offset() const
{
    return file_.get_position() - std::ssize(unread());
}

FileReader::Position FileReaderMP3::seconds_to_position(double seconds) const
{
    return to_position(get_bitrate() * seconds / 8);
}

double FileReaderMP3::position_to_seconds(Position position) const
{
    return get_bitrate() == 0 ? 0.0 : static_cast<double>(position) * 8 / get_bitrate();
}

void FileReaderMP3::set_position(Position position)
{
    const liba::Lock lock(mutex_);
    move_to(position);
    is_out_of_audio_ = false;
    position_ = offset();
}

bool FileReaderMP3::transfer(Position amount)
{
    const Position start = get_position();
    while (get_position() - start < amount) {
        const MP3Data slice = get_data(1);
        if (slice.buffer.empty())
            return false;
        push({{slice.buffer, 0, static_cast<size_t>(slice.frame_length)}, slice.frame_length});
    }
    return true;
}

} // namespace audio
