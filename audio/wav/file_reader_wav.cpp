/*
 * Reads a WAV file in whole blocks, for callers that pull with get_data or push with transfer.
 * Both go through read_blocks, so they share one place in the file and each moves the other along.
 * Callers' positions are bytes for PCM and blocks for the other codings, while block_ inside
 * counts blocks.
 */
#include "audio/wav/file_reader_wav.h"

#include <algorithm>

namespace audio {
namespace {

// Batches count blocks, not bytes or frames.
constexpr int pcm_batch = 5000;
constexpr int adpcm_batch = 5;
constexpr int gsm_batch = 10;

} // namespace

// Each initializer uses members set before it, so their declaration order matters: the header is
// read from the open file, and only then are its fields used.
FileReaderWAV::FileReaderWAV(std::u16string_view path, std::unique_ptr<WAVInfo> info, Unit unit,
                             int batch)
    : file_(path, os::File::Mode::Read)
    , info_(std::move(info))
    , ok_(info_->read(file_))
    , blocks_(ok_ ? info_->playable_blocks() : 0)
    , units_per_block_(ok_ && unit == Unit::Byte ? info_->block_align : 1)
    , batch_(batch)
{}

FileReader::Position FileReaderWAV::seconds_to_position(double seconds) const
{
    if (!ok_)
        return 0;
    // Scaled to units last, so that a byte position falls on a block's start.
    return to_position(get_sample_rate() * seconds / info_->frames_per_block()) * units_per_block_;
}

double FileReaderWAV::position_to_seconds(Position position) const
{
    if (!ok_ || get_sample_rate() == 0)
        return 0.0;
    const double blocks = static_cast<double>(position) / units_per_block_;
    // At 22050 Hz with 500 frames a block, block 441 is at 441 * 500 / 22050 = 10 seconds.
    return blocks * info_->frames_per_block() / get_sample_rate();
}

FileReader::Position FileReaderWAV::get_length() const
{
    return blocks_ * units_per_block_;
}

FileReader::Position FileReaderWAV::get_position() const
{
    return block_ * units_per_block_;
}

void FileReaderWAV::set_position(Position position)
{
    const liba::Lock lock(mutex_);
    // Rounds down to a block: with blocks of 4 bytes, position 10 becomes block 2, which is byte
    // 8.
    move_to_block(std::clamp<Position>(position / units_per_block_, 0, blocks_));
}

bool FileReaderWAV::transfer(Position amount)
{
    if (!ok_)
        return false;
    for (Position left = amount / units_per_block_; left > 0;) {
        const liba::SharedBuffer blocks = read_blocks(std::min<Position>(left, batch_));
        if (blocks.empty())
            return false;
        push_blocks(blocks);
        // A read may bring fewer blocks than asked for, so only those that came are counted. The
        // lock is already released when they are pushed.
        left -= std::ssize(blocks) / info_->block_align;
    }
    return true;
}

liba::SharedBuffer FileReaderWAV::read_blocks(Position count)
{
    const liba::Lock lock(mutex_);
    count = std::min(count, blocks_ - block_);
    // Covers the end of the audio and a file whose header failed, which has no blocks.
    if (count <= 0)
        return {};
    const size_t block_size = info_->block_align;
    count = std::min(count,
                     static_cast<Position>(std::max<size_t>(most_bytes_per_read / block_size, 1)));

    // The file may have shrunk since it was opened.
    liba::SharedBuffer buffer(count * block_size);
    const size_t whole = file_.read(buffer.make_unique()) / block_size;
    // After a short read this seeks back to the end of the last whole block, so the next read
    // doesn't start inside one.
    move_to_block(block_ + static_cast<Position>(whole));
    return {buffer, 0, whole * block_size};
}

// Keeps block_ and the file's own position in step; callers hold mutex_.
void FileReaderWAV::move_to_block(Position block)
{
    block_ = block;
    file_.set_position(info_->data_offset + block * info_->block_align);
}

FileReaderWAVPCM::FileReaderWAVPCM(std::u16string_view path)
    : FileReaderWAV(path, std::make_unique<WAVInfoPCM>(), Unit::Byte, pcm_batch)
{}

int FileReaderWAVPCM::get_bits_per_sample() const
{
    return get_wav_info().bits_per_sample;
}

PCMData FileReaderWAVPCM::slice_of(const liba::SharedBuffer& blocks) const
{
    return blocks.empty() ? PCMData{} : PCMData{blocks, get_wav_info().format()};
}

FileReaderWAVADPCM::FileReaderWAVADPCM(std::u16string_view path)
    : FileReaderWAV(path, std::make_unique<WAVInfoADPCM>(), Unit::Block, adpcm_batch)
{}

ADPCMData FileReaderWAVADPCM::slice_of(const liba::SharedBuffer& blocks) const
{
    const WAVInfo& info = get_wav_info();
    return blocks.empty() ? ADPCMData{} : ADPCMData{blocks, info.format(), info.block_align};
}

FileReaderWAVGSM::FileReaderWAVGSM(std::u16string_view path)
    : FileReaderWAV(path, std::make_unique<WAVInfoGSM>(), Unit::Block, gsm_batch)
{}

} // namespace audio
