#include "audio/mp3/file_writer_mp3.h"

#include "audio/mp3/file_reader_mp3.h"
#include "base/files/binary.h"
#include "base/files/file_system.h"

#include <algorithm>
#include <utility>

namespace audio {
namespace {

constexpr size_t buffer_size = 120'000;
constexpr int encoded_layer = 3;

constexpr int tag_size = 128;
constexpr std::array tag_signature{std::byte{'T'}, std::byte{'A'}, std::byte{'G'}};

std::optional<Mp3FrameInfo> first_frame_of(std::u16string_view path)
{
    const FileReaderMP3 reader(path);
    if (reader.at_end())
        return std::nullopt;
    return reader.first_frame();
}

/// A file to write from its start: whatever had the name goes, a link itself and never what it
/// leads to, and a new file takes its place.
os::File new_file_at(std::u16string_view path)
{
    os::remove_file(path);
    return {path, os::File::Mode::Create};
}

/// The ID3v1 tag that ends the file; empty if there is none.
std::vector<std::byte> read_tag(os::File& file)
{
    std::vector<std::byte> tag(tag_size);
    if (file.set_position(file.size() - tag_size) && liba::read_exactly(file, tag) &&
        std::equal(tag_signature.begin(), tag_signature.end(), tag.begin()))
        return tag;
    return {};
}

} // namespace

FileWriterMP3::FileWriterMP3(std::u16string_view path, bool append)
    : frame_to_match_(append ? first_frame_of(path) : std::nullopt)
    , file_(append ? os::File(path, os::File::Mode::ReadWrite) : new_file_at(path))
    , ok_(!frame_to_match_ || frame_to_match_->layer == encoded_layer)
{
    buffer_.reserve(buffer_size);
    if (append)
        seek_end_of_audio();
}

FileWriterMP3::FileWriterMP3(os::File created)
    : file_(std::move(created))
    , ok_(true)
{
    buffer_.reserve(buffer_size);
}

FileWriterMP3::~FileWriterMP3()
{
    const liba::Lock lock(mutex());
    write_buffer();
    file_.flush();
}

void FileWriterMP3::on_data(const MP3Data& slice)
{
    const liba::Lock lock(mutex());
    const auto bytes = slice.buffer.bytes();
    if (!is_ok() || bytes.empty())
        return;
    ok_ = continues_file(bytes);
    if (!ok_)
        return;

    byte_count_ += std::ssize(bytes);
    if (buffer_.size() + bytes.size() > buffer_size)
        write_buffer();
    if (bytes.size() > buffer_size)
        write_audio(bytes);
    else
        buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

bool FileWriterMP3::is_ok() const
{
    const liba::Lock lock(mutex());
    return ok_ && file_.is_ok();
}

std::int64_t FileWriterMP3::get_data_size() const
{
    const liba::Lock lock(mutex());
    return byte_count_;
}

void FileWriterMP3::seek_end_of_audio()
{
    byte_count_ = file_.size();
    tag_ = read_tag(file_);
    file_.set_position(byte_count_ - std::ssize(tag_));
}

// Only a stream's first slice is sure to begin with a header, and only that one is looked at.
bool FileWriterMP3::continues_file(std::span<const std::byte> bytes)
{
    const auto expected = std::exchange(frame_to_match_, std::nullopt);
    Mp3FrameInfo frame;
    return !expected || (parse_mp3_header(bytes, frame) && frame.matches(*expected));
}

void FileWriterMP3::write_buffer()
{
    write_audio(buffer_);
    buffer_.clear();
}

void FileWriterMP3::write_audio(std::span<const std::byte> bytes)
{
    if (!is_ok() || bytes.empty())
        return;
    const bool audio_written = liba::write_exactly(file_, bytes);
    ok_ = write_tag() && audio_written;
}

// The audio has just overwritten the tag, and the next audio will do so again.
bool FileWriterMP3::write_tag()
{
    const std::int64_t end_of_audio = file_.get_position();
    if (liba::write_exactly(file_, tag_))
        return file_.set_position(end_of_audio);

    // The disk is full. The last of the new audio makes way.
    file_.set_position(file_.size() - tag_size);
    file_.write(tag_);
    return false;
}

} // namespace audio
