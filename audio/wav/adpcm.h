#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// Microsoft ADPCM. Each sample is predicted from the two before it, and a 4-bit code says by how
// many steps the prediction is off; large codes widen the step and small ones narrow it. A block
// begins with each channel's whole state, so blocks are coded and decoded independently.

namespace audio {

constexpr int adpcm_bits_per_sample = 4;

/// The weights of the last sample and of the one before it, in 256ths.
struct ADPCMCoefficients {
    std::int16_t c1 = 0;
    std::int16_t c2 = 0;

    bool operator==(const ADPCMCoefficients&) const = default;
};

/// A block names its predictor by an index into this table.
constexpr std::array<ADPCMCoefficients, 7> adpcm_coefficients{
    {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}}};

struct ADPCMChannel {
    ADPCMCoefficients coefficients;
    int delta = 0;   ///< The step.
    int sample1 = 0; ///< The last sample.
    int sample2 = 0; ///< The one before it.
};

/// The usual size of a block, in bytes.
[[nodiscard]] int adpcm_block_align(int sample_rate, int channels);

/// The frames in a block; 0 unless there are one or two channels and room for their state.
[[nodiscard]] int adpcm_samples_per_block(int block_align, int channels);

std::int16_t adpcm_decode_nibble(ADPCMChannel& channel, int code);

/// Returns the code, and raises `error` to the distance from `sample` to what that decodes to.
int adpcm_encode_nibble(ADPCMChannel& channel, int sample, int& error);

/// `samples` has room for the block's frames. False, with nothing written, if the block names a
/// predictor that doesn't exist.
bool adpcm_decode_block(std::span<const std::byte> block, std::span<std::int16_t> samples,
                        int channels);

/// `samples` holds the block's frames. Returns the largest error of any of them.
int adpcm_encode_block(std::span<const std::int16_t> samples, std::span<std::byte> block,
                       int channels, int predictor);

} // namespace audio
