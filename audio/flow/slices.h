#pragma once

#include "base/shared_buffer.h"

// Audio travels in slices: cheap values whose copies share their bytes. An empty slice means that
// there is no data, and `{}` is what an operation returns when it has nothing to give.

namespace audio {

struct PCMFormat {
    int channels = 0;
    int bits_per_sample = 0;
    int sample_rate = 0;

    [[nodiscard]] constexpr int bytes_per_sample() const { return (bits_per_sample + 7) / 8; }

    /// A frame is one sample of every channel.
    [[nodiscard]] constexpr int bytes_per_frame() const { return channels * bytes_per_sample(); }

    /// One sample of audio in this format, signed. Any width but 16 bits is read as 8.
    [[nodiscard]] int sample_at(std::span<const std::byte> bytes, int frame, int channel) const;

    bool operator==(const PCMFormat&) const = default;
};

[[nodiscard]] constexpr bool same_pcm_format(const PCMFormat& a, const PCMFormat& b)
{
    return a == b;
}

/// Interleaved little-endian samples: signed at 16 bits, unsigned around 128 at 8 bits.
struct PCMData {
    liba::SharedBuffer buffer;
    PCMFormat format;

    /// The number of whole frames.
    [[nodiscard]] int frames() const;

    /// The two sides of a cut, which must lie inside the slice. Both share its bytes.
    [[nodiscard]] PCMData first(size_t bytes) const;
    [[nodiscard]] PCMData after(size_t bytes) const;
};

/// Whole Microsoft ADPCM blocks.
struct ADPCMData {
    liba::SharedBuffer buffer;
    PCMFormat format;    ///< With the coded width: 4 bits a sample.
    int block_align = 0; ///< Bytes a block.
};

/// Whole 65-byte GSM 6.10 blocks, always mono at 8000 Hz.
struct GSMData {
    liba::SharedBuffer buffer;
};

/// MPEG audio bytes: from a reader they begin at a frame header, from the encoder they are what one
/// call produced.
struct MP3Data {
    liba::SharedBuffer buffer;
    int frame_length = 0; ///< In bytes.
};

} // namespace audio
