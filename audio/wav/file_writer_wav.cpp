#include "audio/wav/file_writer_wav.h"

#include "audio/wav/riff.h"
#include "base/files/file_system.h"
#include "platform/device/device.h"
#include "platform/text/unicode.h"

#include <algorithm>

namespace audio {
namespace {

/// Tags, cue points and descriptions take a few hundred bytes to a few KiB behind the audio of a
/// real file. They are written again behind every block, so more is not carried along.
constexpr std::int64_t most_bytes_behind = 64 << 10;

void refuse_append(std::u16string_view path, std::string_view reason)
{
    platform::report("not appending to \"" + platform::to_utf8(path) +
                     "\": " + std::string(reason));
}

} // namespace

template <typename Info, typename Data>
FileWriterWAV<Info, Data>::FileWriterWAV(std::u16string_view path, bool append)
    : path_(path)
{
    if (append)
        ok_ = open_to_append();
}

template <typename Info, typename Data>
FileWriterWAV<Info, Data>::FileWriterWAV(os::File created)
    : created_(std::make_unique<os::File>(std::move(created)))
{}

template <typename Info, typename Data>
FileWriterWAV<Info, Data>::~FileWriterWAV()
{
    const liba::Lock lock(this->mutex());
    if (!file_)
        return;
    header_.write_sizes(*file_);
    file_->flush();
}

template <typename Info, typename Data>
bool FileWriterWAV<Info, Data>::is_ok() const
{
    const liba::Lock lock(this->mutex());
    return ok_;
}

template <typename Info, typename Data>
std::int64_t FileWriterWAV<Info, Data>::get_data_size() const
{
    const liba::Lock lock(this->mutex());
    return header_.data_size;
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
    if (!chunks_behind_.empty())
        return write_before_chunks_behind({});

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
    const std::int64_t chunk_end = header_.data_chunk_end;
    if (chunk_end >= end)
        return true;

    // Most programs put a pad byte behind a chunk of odd size, a few don't.
    Padding padding = Padding::ToEvenSize;
    std::int64_t start = std::min(chunk_end + (chunk_end - header_.data_offset) % 2, end);
    if (!chunks_reach_end(*file_, start, padding)) {
        padding = Padding::None;
        start = chunk_end;
        if (!chunks_reach_end(*file_, start, padding)) {
            refuse_append(path_, "it holds more behind its audio than its header tells of");
            return false;
        }
    }
    if (end - start > most_bytes_behind) {
        refuse_append(path_, "its chunks behind the audio are larger than " +
                                 std::to_string(most_bytes_behind) + " bytes");
        return false;
    }
    chunks_behind_.resize(static_cast<size_t>(end - start));
    header_.set_chunks_behind(static_cast<std::uint32_t>(chunks_behind_.size()),
                              padding == Padding::ToEvenSize);
    return file_->set_position(start) && liba::read_exactly(*file_, chunks_behind_);
}

template <typename Info, typename Data>
bool FileWriterWAV<Info, Data>::write_before_chunks_behind(std::span<const std::byte> blocks)
{
    // The blocks and the chunks reach the file together, and the sizes that count the blocks only
    // afterwards, so that a kill leaves the chunks whole, and never counted as audio.
    const std::int64_t start = header_.audio_end();
    const std::int64_t blocks_before = header_.blocks();
    header_.set_blocks(blocks_before +
                       static_cast<std::int64_t>(blocks.size()) / header_.block_align);
    std::vector<std::byte> bytes(blocks.begin(), blocks.end());
    bytes.resize(bytes.size() + header_.pad_size());
    bytes.insert(bytes.end(), chunks_behind_.begin(), chunks_behind_.end());
    if (file_->set_position(start) && liba::write_exactly(*file_, bytes) &&
        file_->truncate(file_->get_position()))
        return header_.write_sizes(*file_);

    // The disk is full, and the chunks go back where they were, which takes no more room.
    if (!blocks.empty()) {
        header_.set_blocks(blocks_before);
        write_before_chunks_behind({});
    }
    return false;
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
    return slice;
}

template <typename Info, typename Data>
bool FileWriterWAV<Info, Data>::write_blocks(const liba::SharedBuffer& blocks)
{
    const size_t block_size = header_.block_align;
    const size_t room = (header_.most_blocks() - header_.blocks()) * block_size;
    const auto fitting = blocks.bytes().first(std::min(blocks.size(), room));
    if (!chunks_behind_.empty()) {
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
    const liba::Lock lock(mutex());
    return header_.bitrate();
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
