#include "audio/wav/file_writer_wav.h"

#include "audio/wav/riff.h"
#include "base/files/file_system.h"
#include "platform/device/device.h"
#include "platform/text/unicode.h"

#include <algorithm>
#include <optional>

namespace audio {
namespace {

constexpr std::int64_t chunk_header_size = 8;

/// The least room that a copy of the kept chunks makes: seconds of any recording. The room is as
/// large as the chunks at least, so that the copies cost no more writing than the audio.
constexpr std::int64_t least_room = 256 << 10;

/// The piece of the kept chunks that is copied at a time.
constexpr std::int64_t copy_step = 1 << 20;

void refuse_append(std::u16string_view path, std::string_view reason)
{
    platform::report("not appending to \"" + platform::to_utf8(path) +
                     "\": " + std::string(reason));
}

/// Whether the file holds a "JUNK" chunk's header at `position`, or the start of one at its end.
bool has_room_start_at(os::File& file, std::int64_t position)
{
    std::array<std::byte, sizeof(FourCC)> code{};
    const auto room = std::as_bytes(std::span("JUNK").first(code.size()));
    const size_t read = file.set_position(position) ? file.read(code) : 0;
    return read != 0 && std::ranges::equal(std::span(code).first(read), room.first(read));
}

/// The size of the "JUNK" chunk at `position`, if one begins there.
std::optional<std::uint32_t> room_at(os::File& file, std::int64_t position)
{
    FourCC code = 0;
    std::uint32_t size = 0;
    if (!file.set_position(position) || !read_fields(file, code, size) || code != fourcc("JUNK"))
        return std::nullopt;
    return size;
}

/// Copies `count` bytes at `from` to `to`, which lies behind them.
bool copy_forward(os::File& file, std::int64_t from, std::int64_t to, std::int64_t count)
{
    std::vector<std::byte> buffer(static_cast<size_t>(std::min(count, copy_step)));
    for (std::int64_t done = 0; done < count;) {
        const auto piece = std::span(buffer).first(
            static_cast<size_t>(std::min<std::int64_t>(count - done, std::ssize(buffer))));
        if (!file.set_position(from + done) || !liba::read_exactly(file, piece) ||
            !file.set_position(to + done) || !liba::write_exactly(file, piece))
            return false;
        done += std::ssize(piece);
    }
    return true;
}

} // namespace

template <typename Info, typename Data>
FileWriterWAV<Info, Data>::FileWriterWAV(std::u16string_view path, bool append)
    : path_(path)
{
    if (append)
        ok_ = open_to_append();
    publish_sizes();
}

template <typename Info, typename Data>
FileWriterWAV<Info, Data>::FileWriterWAV(os::File created)
    : created_(std::make_unique<os::File>(std::move(created)))
{}

template <typename Info, typename Data>
FileWriterWAV<Info, Data>::~FileWriterWAV()
{
    const liba::Lock lock(this->mutex());
    // Sizes that count kept chunks are exact after every write, and are not to be touched by a
    // writer that wrote none: they may still tell of a partial block there.
    if (!file_ || kept_size_ != 0)
        return;
    header_.write_sizes(*file_);
    file_->flush();
}

template <typename Info, typename Data>
void FileWriterWAV<Info, Data>::publish_sizes()
{
    data_size_ = header_.data_size;
    bitrate_ = header_.bitrate();
}

template <typename Info, typename Data>
bool FileWriterWAV<Info, Data>::is_ok() const
{
    return ok_;
}

template <typename Info, typename Data>
std::int64_t FileWriterWAV<Info, Data>::get_data_size() const
{
    return data_size_;
}

template <typename Info, typename Data>
bool FileWriterWAV<Info, Data>::open_to_append()
{
    file_ = std::make_unique<os::File>(path_, os::File::Mode::ReadWrite);
    if (!header_.read(*file_) || !header_.can_be_continued() || !take_chunks_behind() ||
        header_.blocks() >= header_.most_blocks()) {
        file_.reset();
        return false;
    }
    header_.set_blocks(header_.blocks());
    if (kept_size_ != 0)
        return true;

    // Cut first: with its end open, the file would count a partial block behind its audio as audio.
    return cut_behind_audio() && header_.write_open_end(*file_) &&
           file_->set_position(file_->size());
}

template <typename Info, typename Data>
bool FileWriterWAV<Info, Data>::take_chunks_behind()
{
    const std::int64_t end = file_->size();
    if (end > WAVInfo::largest_file) {
        refuse_append(path_, "it is longer than its header can tell");
        return false;
    }
    if (header_.data_chunk_end >= end)
        return true;

    // A kill while the kept chunks were being copied leaves room behind the end that the RIFF size
    // tells of, with a part of their copy in it, to be written over. Whatever else lies there is
    // another program's, and stops the append.
    const std::int64_t riff_end = WAVInfo::riff_content_offset + header_.riff_size;
    const bool copy_was_cut = riff_end < end && has_room_start_at(*file_, riff_end);
    if (copy_was_cut && find_chunks_behind(riff_end)) {
        if (!file_->truncate(riff_end))
            return false;
    } else if (!find_chunks_behind(end) && !find_chunks_behind_uncounted_audio(end)) {
        refuse_append(path_, "it holds more behind its audio than its header tells of");
        return false;
    }
    if (kept_size_ > most_bytes_behind) {
        refuse_append(path_, "its chunks behind the audio are larger than " +
                                 std::to_string(most_bytes_behind >> 20) + " MiB");
        return false;
    }
    return true;
}

template <typename Info, typename Data>
bool FileWriterWAV<Info, Data>::find_chunks_behind(std::int64_t end)
{
    struct Start {
        std::int64_t position;
        Padding padding;
    };
    // Most programs put a pad byte behind a chunk of odd size, a few don't. The chunks may begin
    // behind the end that the data size tells of, or where the whole blocks end, if a kill came
    // between our room's header and the sizes.
    const auto padded = [&](std::int64_t position) {
        return std::min(position + (position - header_.data_offset) % 2, end);
    };
    const std::int64_t chunk_end = header_.data_chunk_end;
    const std::int64_t audio_end = header_.audio_end();
    for (const Start start :
         {Start{padded(chunk_end), Padding::ToEvenSize}, Start{chunk_end, Padding::None},
          Start{padded(audio_end), Padding::ToEvenSize}, Start{audio_end, Padding::None}}) {
        if (start.position > end || !chunks_reach(*file_, start.position, end, start.padding))
            continue;
        padded_ = start.padding == Padding::ToEvenSize;
        kept_at_ = start.position;
        // Room right behind the audio, ours or another program's, is filled first.
        if (const auto room = room_at(*file_, kept_at_);
            room && kept_at_ == audio_end + (padded_ ? header_.data_size % 2 : 0)) {
            has_room_ = true;
            kept_at_ += chunk_header_size + *room + (padded_ ? *room % 2 : 0);
        }
        kept_size_ = end - kept_at_;
        if (kept_size_ != 0)
            header_.set_chunks_behind(end, kept_size_, padded_);
        return true;
    }
    return false;
}

template <typename Info, typename Data>
bool FileWriterWAV<Info, Data>::find_chunks_behind_uncounted_audio(std::int64_t end)
{
    const std::int64_t riff_end = WAVInfo::riff_content_offset + header_.riff_size;
    for (const Padding padding : {Padding::ToEvenSize, Padding::None}) {
        const bool pads = padding == Padding::ToEvenSize;
        const std::int64_t chunks =
            riff_end - header_.audio_end() - (pads ? header_.data_size % 2 : 0);
        const std::int64_t start = end - chunks;
        if (chunks <= 0 || start <= header_.audio_end() ||
            !chunks_reach(*file_, start, end, padding))
            continue;
        std::int64_t audio = start - header_.data_offset;
        if (pads && audio % header_.block_align != 0)
            --audio;
        if (audio % header_.block_align != 0 || audio / header_.block_align > header_.most_blocks())
            continue;
        header_.set_blocks(audio / header_.block_align);
        padded_ = pads;
        kept_at_ = start;
        kept_size_ = end - start;
        header_.set_chunks_behind(end, kept_size_, padded_);
        return true;
    }
    return false;
}

template <typename Info, typename Data>
bool FileWriterWAV<Info, Data>::write_before_chunks_behind(std::span<const std::byte> slice)
{
    if (!held_.empty()) {
        held_.insert(held_.end(), slice.begin(), slice.end());
        slice = held_;
    }
    const std::int64_t audio_end = header_.audio_end();
    const std::int64_t room = audio_end + header_.pad_size();
    const std::int64_t blocks_before = header_.blocks();
    header_.set_blocks(blocks_before + std::ssize(slice) / header_.block_align);
    const std::int64_t next_room = header_.audio_end() + header_.pad_size();
    header_.set_blocks(blocks_before);

    // The room's new header must lie clear of its old one, so a few bytes wait for more.
    if (next_room != kept_at_ && next_room < room + chunk_header_size) {
        if (held_.empty())
            held_.assign(slice.begin(), slice.end());
        return true;
    }
    const std::vector<std::byte> held = std::move(held_);
    held_.clear();
    const std::span<const std::byte> blocks = slice;

    const bool fits =
        has_room_ && (next_room == kept_at_ || next_room + chunk_header_size <= kept_at_);
    if (!fits && !make_room(next_room + chunk_header_size))
        return false;

    // First the room's header behind where the blocks will end, then the sizes that count them,
    // then the blocks: a kill at any point leaves every chunk whole, and at worst counts as audio
    // bytes of the room that the blocks had not yet replaced.
    header_.set_blocks(blocks_before + std::ssize(blocks) / header_.block_align);
    if (next_room != kept_at_ && !write_room_header(next_room)) {
        header_.set_blocks(blocks_before);
        return false;
    }
    if (header_.write_sizes(*file_) && file_->set_position(audio_end) &&
        liba::write_exactly(*file_, blocks) &&
        (header_.pad_size() == 0 || write_fields(*file_, std::uint8_t{0}))) {
        has_room_ = next_room != kept_at_;
        return true;
    }

    // The disk is full. The room goes back to where it was, and the sizes with it.
    header_.set_blocks(blocks_before);
    write_room_header(room);
    header_.write_sizes(*file_);
    return false;
}

template <typename Info, typename Data>
bool FileWriterWAV<Info, Data>::make_room(std::int64_t reach)
{
    const std::int64_t end = kept_at_ + kept_size_;
    const std::int64_t room = header_.audio_end() + header_.pad_size();
    std::int64_t copy_at = end + chunk_header_size +
                           std::max({least_room, kept_size_, reach - end - chunk_header_size});
    // Of even size, the room reads the same whether or not a reader pads chunks.
    copy_at += (copy_at - room) % 2;
    const std::int64_t new_end = copy_at + kept_size_;
    if (new_end > WAVInfo::largest_file)
        return false;

    // The copy goes behind the end that the RIFF size tells of, as the content of room there that
    // marks it as ours, and onto the disk. Then the room behind the audio reaches it, and only then
    // is it counted.
    const auto trailer = static_cast<std::uint32_t>(new_end - end - chunk_header_size);
    if (!file_->set_position(end) || !write_fields(*file_, fourcc("JUNK"), trailer) ||
        !copy_forward(*file_, kept_at_, copy_at, kept_size_) || !file_->truncate(new_end) ||
        !file_->flush()) {
        file_->truncate(end);
        return false;
    }
    const std::int64_t kept_before = kept_at_;
    kept_at_ = copy_at;
    if (!write_room_header(room)) {
        kept_at_ = kept_before;
        file_->truncate(end);
        return false;
    }
    has_room_ = true;
    header_.set_chunks_behind(new_end, kept_size_, padded_);
    header_.set_blocks(header_.blocks());
    return header_.write_sizes(*file_);
}

template <typename Info, typename Data>
bool FileWriterWAV<Info, Data>::write_room_header(std::int64_t position)
{
    const auto size = static_cast<std::uint32_t>(kept_at_ - position - chunk_header_size);
    return file_->set_position(position) && write_fields(*file_, fourcc("JUNK"), size);
}

template <typename Info, typename Data>
bool FileWriterWAV<Info, Data>::create()
{
    if (!created_) {
        // Whatever had the name goes, a link itself and never what it leads to.
        os::remove_file(path_);
        created_ = std::make_unique<os::File>(path_, os::File::Mode::Create);
    }
    file_ = std::move(created_);
    if (!header_.write(*file_))
        file_.reset();
    return file_ != nullptr;
}

template <typename Info, typename Data>
bool FileWriterWAV<Info, Data>::cut_behind_audio()
{
    return file_->truncate(header_.data_offset + header_.data_size);
}

template <typename Info, typename Data>
Data FileWriterWAV<Info, Data>::process(const Data& slice)
{
    if (!ok_ || slice.buffer.empty())
        return slice;
    if (file_)
        ok_ = write_data(slice);
    else if (set_format(slice))
        ok_ = create() && write_data(slice);
    publish_sizes();
    return slice;
}

template <typename Info, typename Data>
bool FileWriterWAV<Info, Data>::write_blocks(const liba::SharedBuffer& blocks)
{
    const size_t block_size = header_.block_align;
    const size_t room = (header_.most_blocks() - header_.blocks()) * block_size;
    const auto fitting = blocks.bytes().first(std::min(blocks.size(), room));
    if (kept_size_ != 0) {
        const auto whole = fitting.first(fitting.size() - fitting.size() % block_size);
        return write_before_chunks_behind(whole) && whole.size() == blocks.size();
    }

    const size_t written = file_->write(fitting);
    header_.set_blocks(header_.blocks() + static_cast<std::int64_t>(written / block_size));
    if (written % block_size == 0)
        return written == blocks.size();
    cut_behind_audio();
    return false;
}

template class FileWriterWAV<WAVInfoPCM, PCMData>;
template class FileWriterWAV<WAVInfoADPCM, ADPCMData>;
template class FileWriterWAV<WAVInfoGSM, GSMData>;

int FileWriterWAVPCM::get_bitrate() const
{
    return bitrate_;
}

bool FileWriterWAVPCM::set_format(const PCMData& slice)
{
    header_ = WAVInfoPCM(slice.format);
    return header_.block_align != 0;
}

bool FileWriterWAVPCM::write_data(const PCMData& slice)
{
    return !same_pcm_format(slice.format, header_.format()) || write_blocks(slice.buffer);
}

int FileWriterWAVADPCM::get_block_align() const
{
    const liba::Lock lock(mutex());
    return header_.block_align;
}

bool FileWriterWAVADPCM::set_format(const ADPCMData& slice)
{
    if (adpcm_samples_per_block(slice.block_align, slice.format.channels) == 0)
        return false;
    header_ = WAVInfoADPCM(slice.format.channels, slice.format.sample_rate, slice.block_align);
    return true;
}

bool FileWriterWAVADPCM::write_data(const ADPCMData& slice)
{
    const bool fits =
        same_pcm_format(slice.format, header_.format()) && slice.block_align == header_.block_align;
    return !fits || write_blocks(slice.buffer);
}

} // namespace audio
