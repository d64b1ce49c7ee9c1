#pragma once

#include "audio/encoder.h"
#include "audio/file_writer.h"
#include "audio/flow/processor.h"
#include "audio/wav/wav_info.h"

#include <memory>
#include <vector>

namespace audio {

/// Writes slices of `Data` to a WAV file as they arrive, so a crash loses none of them, and passes
/// them on. Slices of another format than the file's are ignored. When the disk is full, or the
/// file as large as its header can tell, the writer stops, not ok, behind a whole block.
template <typename Info, typename Data>
class FileWriterWAV : public Processor<Data, Data>, public FileWriter {
public:
    /// A new file is created by the first slice, in that slice's format, in place of whatever had
    /// the name: a link itself goes, and never what it leads to.
    ///
    /// An append goes on right behind the file's audio. Chunks that other programs put behind it,
    /// such as tags, stay behind it, and a kill leaves them whole. A file that can't be continued,
    /// or that holds something else behind its audio, is left as it is, and the writer is not ok
    /// from the start.
    FileWriterWAV(std::u16string_view path, bool append);

    /// Writes the new file that the caller made, which is so the one that it named.
    explicit FileWriterWAV(os::File created);
    ~FileWriterWAV() override;

    [[nodiscard]] bool is_ok() const override;
    [[nodiscard]] std::int64_t get_data_size() const override;

protected:
    /// Returns whether all of them were written.
    bool write_blocks(const liba::SharedBuffer& blocks);

    Info header_; ///< Guarded by the lock.

private:
    Data process(const Data& slice) override;

    /// Makes the header of a new file. False if no file can hold slices like this one.
    virtual bool set_format(const Data& slice) = 0;

    /// False on a failure to write; an ignored slice is none.
    virtual bool write_data(const Data& slice) = 0;

    bool open_to_append();
    bool create();
    bool cut_behind_audio();

    /// False, having said why, if what follows the audio can't be kept.
    bool take_chunks_behind();

    /// Puts `blocks` at the end of the audio, and the chunks behind them, in one write; the file
    /// then ends there. False, with the file as it was, unless all of them were written.
    bool write_before_chunks_behind(std::span<const std::byte> blocks);

    const std::u16string path_;
    std::unique_ptr<os::File> file_;    ///< Only ever a file whose sizes are ours to patch.
    std::unique_ptr<os::File> created_; ///< Until it gets its header.
    bool ok_ = true;

    /// What followed the audio, to be kept behind it. Empty in a file of our own.
    std::vector<std::byte> chunks_behind_;
};

/// With nothing to encode, it is its chain's encoder as well.
class FileWriterWAVPCM final : public FileWriterWAV<WAVInfoPCM, PCMData>, public Encoder {
public:
    using FileWriterWAV::FileWriterWAV;

    [[nodiscard]] int get_bitrate() const override;

private:
    bool set_format(const PCMData& slice) override;
    bool write_data(const PCMData& slice) override;
};

class FileWriterWAVADPCM final : public FileWriterWAV<WAVInfoADPCM, ADPCMData> {
public:
    using FileWriterWAV::FileWriterWAV;

    /// The only size of block that the file takes; 0 while a new file would take any. Give it to
    /// `EncoderADPCM::set_block_align`, since other programs choose other sizes than we do.
    [[nodiscard]] int get_block_align() const;

private:
    bool set_format(const ADPCMData& slice) override;
    bool write_data(const ADPCMData& slice) override;
};

class FileWriterWAVGSM final : public FileWriterWAV<WAVInfoGSM, GSMData> {
public:
    using FileWriterWAV::FileWriterWAV;

private:
    bool set_format(const GSMData& /*slice*/) override { return true; }
    bool write_data(const GSMData& slice) override { return write_blocks(slice.buffer); }
};

extern template class FileWriterWAV<WAVInfoPCM, PCMData>;
extern template class FileWriterWAV<WAVInfoADPCM, ADPCMData>;
extern template class FileWriterWAV<WAVInfoGSM, GSMData>;

} // namespace audio
