#include "audio/mp3/file_reader_mp3.h"

#include "audio/mp3/id3v2_tag.h"

#include <algorithm>
#include <cstring>

namespace audio {

FileReaderMP3::FileReaderMP3(std::u16string_view path)
    : file_(path, os::File::Mode::Read)
    , file_size_(file_.size())
{
    ok_ = file_.is_ok() && (file_size_ == 0 || find_stream());

    // The search has run past the first frame, but the buffer still holds it.
    read_position_ = 0;
    position_ = offset();
}

bool FileReaderMP3::find_stream()
{
    // A tag may hold pictures, megabytes of them, and is passed over without a search.
    refill();
    if (const Position tag_size = id3v2_tag_size(unread()); tag_size != 0)
        move_to(tag_size);
    const Position give_up_at = offset() + longest_search;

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

MP3Data FileReaderMP3::next_frame()
{
    const Position give_up_at = offset() + longest_search;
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
    return {};
}

bool FileReaderMP3::sync(Mp3FrameInfo& frame, Position give_up_at)
{
    for (refill(); !unread().empty() && offset() <= give_up_at; refill()) {
        if (parse_mp3_header(unread(), frame))
            return true;
        advance(1);
    }
    return false;
}

void FileReaderMP3::refill()
{
    const auto kept = unread();
    if (kept.size() >= slice_size || file_.get_position() >= file_size_)
        return;
    std::memmove(buffer_.data(), kept.data(), kept.size());
    fill_ = kept.size() + file_.read(std::span(buffer_).subspan(kept.size()));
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
