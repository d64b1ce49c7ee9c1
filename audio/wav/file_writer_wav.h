#pragma once

#include "audio/encoder.h"
#include "audio/file_writer.h"
#include "audio/flow/processor.h"
#include "audio/wav/wav_info.h"

#include <atomic>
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
    /// such as tags and covers, stay behind it byte for byte, and a kill at any point leaves them
    /// and the audio whole: the audio grows into a "JUNK" chunk, room that lies between it and
    /// those chunks, and when that is full the chunks are copied further back to make more. The
    /// room that is left stays in the file, for the next append. A file that can't be continued,
    /// or that holds something else behind its audio, is left as it is, and the writer is not ok
    /// from the start.
    FileWriterWAV(std::u16string_view path, bool append);

    /// Writes the new file that the caller made, which is so the one that it named.
    explicit FileWriterWAV(os::File created);

    /// The chunks behind the audio that an append keeps: more than real tags with a cover of
    /// several MB, and few enough that their copy, which a long append makes now and then, takes
    /// the writer no more than a fraction of a second.
    static constexpr std::int64_t most_bytes_behind = 64 << 20;
    ~FileWriterWAV() override;

    [[nodiscard]] bool is_ok() const override;
    [[nodiscard]] std::int64_t get_data_size() const override;

protected:
    /// Returns whether all of them were written.
    bool write_blocks(const liba::SharedBuffer& blocks);

    Info header_;                  ///< Guarded by the lock.
    std::atomic<int> bitrate_ = 0; ///< The header's, as `publish_sizes` left it.

private:
    Data process(const Data& slice) override;

    /// Makes the header of a new file. False if no file can hold slices like this one.
    virtual bool set_format(const Data& slice) = 0;

    /// False on a failure to write; an ignored slice is none.
    virtual bool write_data(const Data& slice) = 0;

    bool open_to_append();
    /// Lets any thread know what the header now says, without the lock.
    void publish_sizes();
    bool create();
    bool cut_behind_audio();

    /// False, having said why, if what follows the audio can't be kept.
    bool take_chunks_behind();

    /// Finds the chunks that fill the file from behind its audio to `end`, the room at their head
    /// if there is any, and keeps the rest. False if there are none such.
    bool find_chunks_behind(std::int64_t end);

    /// Finds the chunks that the RIFF size counts behind the audio at the end of the file, with
    /// whole blocks between: how earlier versions, which wrote a block and the chunks in one write
    /// and counted the block afterwards, left a file that was killed in between. Counts the blocks.
    bool find_chunks_behind_uncounted_audio(std::int64_t end);

    /// Puts the blocks of `slice` behind the audio, into the room before the kept chunks. False,
    /// with the file's audio as it was, unless all of them were written.
    bool write_before_chunks_behind(std::span<const std::byte> slice);

    /// Copies the kept chunks to the end of the file, so that the room behind the audio reaches
    /// `reach` at least. False, with the file as it was, if the disk or the header is full.
    bool make_room(std::int64_t reach);

    /// Writes the header of a "JUNK" chunk at `position` that reaches the kept chunks.
    bool write_room_header(std::int64_t position);

    const std::u16string path_;
    std::unique_ptr<os::File> file_;    ///< Only ever a file whose sizes are ours to patch.
    std::unique_ptr<os::File> created_; ///< Until it gets its header.

    // Asked at every tick of the display, which never waits for a write, nor for the copy of
    // the kept chunks that one may make.
    std::atomic<bool> ok_ = true;
    std::atomic<std::int64_t> data_size_ = 0;

    /// Where the chunks that followed the audio begin, and their bytes to the file's end. Both 0
    /// in a file of our own.
    std::int64_t kept_at_ = 0;
    std::int64_t kept_size_ = 0;
    /// Whether a "JUNK" chunk behind the audio reaches `kept_at_`.
    bool has_room_ = false;
    /// Whether the kept chunks are padded to even sizes, and the audio too.
    bool padded_ = false;
    /// Blocks too few to move the room's header, which wait for more. Those still waiting at the
    /// end, less than a millisecond of audio, are not written.
    std::vector<std::byte> held_;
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
