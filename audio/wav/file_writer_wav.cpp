#include "audio/wav/file_writer_wav.h"

#include <algorithm>

namespace audio {

template <typename Info, typename Data>
FileWriterWAV<Info, Data>::FileWriterWAV(std::u16string_view path, bool append)
    : path_(path)
{
    if (append)
        ok_ = open_to_append();
}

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
    if (!header_.read(*file_) || !header_.can_be_continued() ||
        header_.blocks() >= header_.most_blocks()) {
        file_.reset();
        return false;
    }
    header_.set_blocks(header_.blocks());

    // Cut first: with its end open, the file would count the chunks behind its audio as audio.
    return cut_behind_audio() && header_.write_open_end(*file_) &&
           file_->set_position(file_->size());
}

template <typename Info, typename Data>
bool FileWriterWAV<Info, Data>::create()
{
    file_ = std::make_unique<os::File>(path_, os::File::Mode::Create);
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
    const size_t written = file_->write(blocks.bytes().first(std::min(blocks.size(), room)));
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
