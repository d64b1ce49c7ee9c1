#pragma once

#include "audio/flow/slices.h"
#include "audio/wav/adpcm.h"
#include "base/files/file.h"

#include <cstdint>

namespace audio {

/// The header of a WAV file. Its audio is a row of blocks; a PCM block is one frame.
class WAVInfo {
public:
    virtual ~WAVInfo() = default;

    /// Reads from the start of the file and leaves it at the first byte of audio. False, with the
    /// record partly filled, if the file is not of this coding or its blocks make no sense.
    ///
    /// Afterwards `data_size` is a whole number of blocks, all of them in the file. A file that was
    /// never closed, or was cut short, holds the blocks up to its end.
    [[nodiscard]] bool read(os::File& file);

    /// Writes the header of a new file, and notes where its sizes lie.
    [[nodiscard]] bool write(os::File& file);

    /// Patches the sizes of the file that this header was read from or written to. Whatever else
    /// its header holds stays as it is.
    bool write_sizes(os::File& file) const;

    /// Makes the file claim more audio than it can hold. Until `write_sizes` it then counts as
    /// holding all up to its end, so what is appended to it survives a crash.
    [[nodiscard]] bool write_open_end(os::File& file) const;

    /// Makes the RIFF size reach `end`, the end of a file that keeps chunks of `kept` bytes behind
    /// its audio, with a pad byte behind the audio while it is of odd size if `padded`. What lies
    /// between the pad and those chunks is the writer's to fill.
    void set_chunks_behind(std::int64_t end, std::int64_t kept, bool padded);

    /// Sets every size in the record. `blocks` is at most `most_blocks`.
    virtual void set_blocks(std::int64_t blocks);

    [[nodiscard]] std::int64_t blocks() const;

    /// Where the audio ends, and other chunks may follow.
    [[nodiscard]] std::int64_t audio_end() const { return data_offset + data_size; }

    /// 1 while a pad byte lies between the audio and the chunks behind it.
    [[nodiscard]] int pad_size() const;

    /// With more, one of the header's sizes would overflow.
    [[nodiscard]] virtual std::int64_t most_blocks() const;

    [[nodiscard]] virtual std::int64_t playable_blocks() const { return blocks(); }
    [[nodiscard]] virtual int frames_per_block() const { return 1; }

    /// Whether blocks as we make them would be read correctly under this header.
    [[nodiscard]] virtual bool can_be_continued() const = 0;

    [[nodiscard]] PCMFormat format() const;
    [[nodiscard]] int bitrate() const;

    std::uint32_t riff_size = 0;
    std::uint32_t fmt_size = 0;
    std::uint16_t format_tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t sample_rate = 0;
    std::uint32_t average_bytes_per_second = 0;
    std::uint16_t block_align = 0;
    std::uint16_t bits_per_sample = 0;
    std::uint32_t data_size = 0;
    std::int64_t data_offset = 0;

    /// Where the "data" chunk ends by its size, behind a last, partial block if there is one; the
    /// file's end if it was never closed or is cut short.
    std::int64_t data_chunk_end = 0;

    /// The largest that a size in the header can be.
    static constexpr std::uint32_t largest_size = UINT32_MAX;
    /// Where the RIFF chunk's content begins, which its size counts from.
    static constexpr std::int64_t riff_content_offset = 8;
    /// What the RIFF size can tell of.
    static constexpr std::int64_t largest_file = riff_content_offset + largest_size;

protected:
    /// Sets what follows from the format of the blocks and from `frames_per_block`.
    void describe(const PCMFormat& format, int block_size);

    [[nodiscard]] bool leave_fmt_chunk(os::File& file) const;

private:
    std::int64_t end_ = 0; ///< 0 while the file ends with its audio.
    std::int64_t kept_ = 0;
    bool padded_ = false;

    bool read_base_header(os::File& file);
    bool read_data_header(os::File& file);
    bool write_base_header(os::File& file) const;
    bool write_data_header(os::File& file);

    /// The coding's own part of the header: the rest of the "fmt " chunk, and the "fact" chunk.
    virtual bool read_extra(os::File& file) = 0;
    virtual bool write_extra(os::File& /*file*/) { return true; }
    virtual bool write_extra_sizes(os::File& /*file*/) const { return true; }
};

class WAVInfoPCM final : public WAVInfo {
public:
    WAVInfoPCM() = default;
    explicit WAVInfoPCM(const PCMFormat& format);

    [[nodiscard]] bool can_be_continued() const override { return true; }

private:
    bool read_extra(os::File& file) override;
};

/// A coding with many frames to a block, which its "fact" chunk counts.
class WAVInfoCoded : public WAVInfo {
public:
    void set_blocks(std::int64_t blocks) override;
    [[nodiscard]] std::int64_t most_blocks() const override;

    /// Those that the count of frames fills completely.
    [[nodiscard]] std::int64_t playable_blocks() const override;
    [[nodiscard]] int frames_per_block() const override { return samples_per_block; }

    std::uint16_t samples_per_block = 1;
    std::uint32_t fact_sample_count = 0;

protected:
    bool read_fact(os::File& file);
    bool write_fact(os::File& file);

private:
    bool write_extra_sizes(os::File& file) const override;

    std::int64_t fact_offset_ = 0;
};

class WAVInfoADPCM final : public WAVInfoCoded {
public:
    WAVInfoADPCM() = default;

    /// There are one or two channels, and a block has room for their state.
    WAVInfoADPCM(int channel_count, int rate, int block_size);

    [[nodiscard]] bool can_be_continued() const override;

    std::array<ADPCMCoefficients, adpcm_coefficients.size()> coefficients = adpcm_coefficients;

private:
    bool read_extra(os::File& file) override;
    bool write_extra(os::File& file) override;
};

class WAVInfoGSM final : public WAVInfoCoded {
public:
    /// The coding has one format only.
    WAVInfoGSM();

    [[nodiscard]] bool can_be_continued() const override { return true; }

private:
    bool read_extra(os::File& file) override;
    bool write_extra(os::File& file) override;
};

} // namespace audio
