#pragma once

#include "audio/file_reader.h"
#include "audio/flow/provider.h"
#include "audio/wav/wav_info.h"

#include <atomic>
#include <memory>

namespace audio {

/// Reads the whole blocks of a WAV file, whatever their coding.
class FileReaderWAV : public FileReader {
public:
    /// What one read takes at most, or one block where a block is larger, however much is asked
    /// for. A pull of the player is 64 KiB of 16-bit stereo, and 512 KiB of eight 32-bit channels.
    static constexpr size_t most_bytes_per_read = 1 << 20;

    [[nodiscard]] bool is_ok() const override { return ok_; }
    [[nodiscard]] int get_channels() const override { return info_->format().channels; }
    [[nodiscard]] int get_sample_rate() const override { return info_->format().sample_rate; }
    [[nodiscard]] int get_bitrate() const override { return info_->bitrate(); }
    [[nodiscard]] const WAVInfo& get_wav_info() const { return *info_; }

    [[nodiscard]] Position seconds_to_position(double seconds) const override;
    [[nodiscard]] double position_to_seconds(Position position) const override;
    [[nodiscard]] Position get_length() const override;
    /// Where the last read or seek left the reader; it never waits for one that is under way.
    [[nodiscard]] Position get_position() const override;
    void set_position(Position position) override;
    bool transfer(Position amount) override;

protected:
    enum class Unit { Byte, Block };

    /// `info` is the empty header of the coding that is wanted. `transfer` pushes `batch` blocks at
    /// a time.
    FileReaderWAV(std::u16string_view path, std::unique_ptr<WAVInfo> info, Unit unit, int batch);

    /// At most `count` blocks, and at most `most_bytes_per_read` of them.
    liba::SharedBuffer read_blocks(Position count);

private:
    virtual void push_blocks(const liba::SharedBuffer& blocks) = 0;

    void move_to_block(Position block);

    os::File file_;
    const std::unique_ptr<WAVInfo> info_;
    const bool ok_;
    const Position blocks_;
    const int units_per_block_;
    const int batch_;

    mutable liba::Mutex
        mutex_; ///< Guards the file, and the changes of the block that it stands at.
    std::atomic<Position> block_ = 0;
};

/// Positions are bytes of audio, and pulls count frames.
class FileReaderWAVPCM final : public Provider<PCMData>, public FileReaderWAV {
public:
    explicit FileReaderWAVPCM(std::u16string_view path);

    [[nodiscard]] int get_bits_per_sample() const override;
    PCMData get_data(int frames) override { return slice_of(read_blocks(frames)); }

private:
    void push_blocks(const liba::SharedBuffer& blocks) override { push(slice_of(blocks)); }
    [[nodiscard]] PCMData slice_of(const liba::SharedBuffer& blocks) const;
};

/// Positions and pulls count blocks.
class FileReaderWAVADPCM final : public Provider<ADPCMData>, public FileReaderWAV {
public:
    explicit FileReaderWAVADPCM(std::u16string_view path);

    ADPCMData get_data(int blocks) override { return slice_of(read_blocks(blocks)); }

private:
    void push_blocks(const liba::SharedBuffer& blocks) override { push(slice_of(blocks)); }
    [[nodiscard]] ADPCMData slice_of(const liba::SharedBuffer& blocks) const;
};

/// Positions and pulls count blocks.
class FileReaderWAVGSM final : public Provider<GSMData>, public FileReaderWAV {
public:
    explicit FileReaderWAVGSM(std::u16string_view path);

    GSMData get_data(int blocks) override { return {read_blocks(blocks)}; }

private:
    void push_blocks(const liba::SharedBuffer& blocks) override { push({blocks}); }
};

} // namespace audio
