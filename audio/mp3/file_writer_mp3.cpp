#include "audio/mp3/file_writer_mp3.h"

#include "audio/mp3/file_reader_mp3.h"
#include "base/files/binary.h"
#include "base/files/file_system.h"
#include "platform/device/device.h"
#include "platform/text/unicode.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

namespace audio {
namespace {

constexpr size_t buffer_size = 120'000;
constexpr int encoded_layer = 3;

/// The tags that end a file are kept there, written again behind every write of new audio. Real
/// ones take a few kilobytes, and with a picture a megabyte or so.
constexpr std::int64_t longest_end_tags = 16 << 20;

constexpr std::int64_t id3v1_size = 128;
constexpr std::string_view id3v1_mark = "TAG";

/// An APEv2 tag ends with a footer, which gives the size of the tag without its header.
constexpr std::int64_t ape_footer_size = 32;
constexpr std::string_view ape_mark = "APETAGEX";
constexpr size_t ape_size_offset = 12;
constexpr size_t ape_flags_offset = 20;
constexpr std::uint32_t ape_has_header = 1U << 31;

/// An ID3v2 tag that ends with a footer; the footer's size leaves out header and footer.
constexpr std::int64_t id3v2_footer_size = 10;
constexpr std::string_view id3v2_footer_mark = "3DI";
constexpr size_t id3v2_size_offset = 6;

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

/// The `size` bytes that end at `end`; empty if they can't be read.
std::vector<std::byte> read_before(os::File& file, std::int64_t end, std::int64_t size)
{
    std::vector<std::byte> bytes(size);
    if (end < size || !file.set_position(end - size) || !liba::read_exactly(file, bytes))
        return {};
    return bytes;
}

bool begins_with(std::span<const std::byte> bytes, std::string_view mark)
{
    return bytes.size() >= mark.size() &&
           std::string_view(reinterpret_cast<const char*>(bytes.data()), mark.size()) == mark;
}

/// The size of the APEv2 or ID3v2 tag that ends at `end`, or 0.
std::int64_t tag_ending_at(os::File& file, std::int64_t end)
{
    const std::vector<std::byte> ape = read_before(file, end, ape_footer_size);
    if (begins_with(ape, ape_mark)) {
        const auto flags = liba::load_le<std::uint32_t>(ape, ape_flags_offset);
        return liba::load_le<std::uint32_t>(ape, ape_size_offset) +
               ((flags & ape_has_header) != 0 ? ape_footer_size : 0);
    }
    const std::vector<std::byte> id3 = read_before(file, end, id3v2_footer_size);
    if (!begins_with(id3, id3v2_footer_mark))
        return 0;
    std::int64_t size = 0;
    for (size_t i = id3v2_size_offset; i < id3.size(); ++i)
        size = size << 7 | (std::to_integer<int>(id3[i]) & 0x7F);
    return size + 2 * id3v2_footer_size;
}

/// How many bytes of tags end the file: an ID3v1 tag, and an APEv2 or ID3v2 tag before it.
std::int64_t end_tags_size(os::File& file)
{
    std::int64_t end = file.size();
    if (begins_with(read_before(file, end, id3v1_size), id3v1_mark))
        end -= id3v1_size;
    const std::int64_t tag = tag_ending_at(file, end);
    if (tag <= end)
        end -= tag;
    return file.size() - end;
}

} // namespace

FileWriterMP3::FileWriterMP3(std::u16string_view path, bool append)
    : frame_to_match_(append ? first_frame_of(path) : std::nullopt)
    , file_(append ? os::File(path, os::File::Mode::ReadWrite) : new_file_at(path))
    , ok_(!frame_to_match_ || frame_to_match_->layer == encoded_layer)
{
    buffer_.reserve(buffer_size);
    if (append)
        seek_end_of_audio(path);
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

void FileWriterMP3::seek_end_of_audio(std::u16string_view path)
{
    byte_count_ = file_.size();
    const std::int64_t tags = end_tags_size(file_);
    if (tags > longest_end_tags) {
        platform::report("not appending to \"" + platform::to_utf8(path) + "\": its tags take " +
                         std::to_string(tags >> 20) + " MB, more than the " +
                         std::to_string(longest_end_tags >> 20) +
                         " MB that are kept behind new audio");
        ok_ = false;
        return;
    }
    tag_ = read_before(file_, byte_count_, tags);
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
    file_.set_position(file_.size() - std::ssize(tag_));
    file_.write(tag_);
    return false;
}

} // namespace audio
