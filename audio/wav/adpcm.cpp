/*
 * Codes and decodes Microsoft ADPCM one block at a time, for one or two channels. Within a block
 * the 4-bit codes must be taken in order, since each one changes the state that the channel's next
 * code is read with. The encoder runs the decoder on every code it picks, so its predictions rest
 * on the samples that decoding will rebuild, not on the originals. The block functions rely on a
 * channel count and block size that adpcm_samples_per_block accepts.
 */
#include "audio/wav/adpcm.h"

#include "base/files/binary.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace audio {
namespace {

/// What each code multiplies the step by, in 256ths.
constexpr std::array adaptation{230, 230, 230, 230, 307, 409, 512, 614,
                                768, 614, 512, 409, 307, 230, 230, 230};

// A step of zero would stay zero and freeze the output, and the encoder divides by the step.
constexpr int smallest_delta = 16;

/// Only a damaged block drives the step this far; any further and adapting it would overflow.
constexpr int largest_delta = INT_MAX / 768;

constexpr int state_size = 7; ///< Bytes of a block's header for each channel.
constexpr int stored_frames = 2;

/// A block's header: every channel's predictor, a byte each, then these 16-bit fields likewise.
constexpr std::array state_fields{&ADPCMChannel::delta, &ADPCMChannel::sample1,
                                  &ADPCMChannel::sample2};

// Fields are grouped by kind, not by channel: in stereo, sample1 (field 1) of the second channel
// is at 2 + (1 * 2 + 1) * 2 = byte 8.
std::size_t field_offset(std::size_t field, int channel, int channels)
{
    return channels + (field * channels + channel) * sizeof(std::int16_t);
}

// The shift takes out the 256ths and rounds down. With weights 512 and -256, samples 900 then 1000
// predict (512000 - 230400) >> 8 = 1100.
int predict(const ADPCMChannel& channel)
{
    const auto [c1, c2] = channel.coefficients;
    return (channel.sample1 * c1 + channel.sample2 * c2) >> 8;
}

} // namespace

int adpcm_block_align(int sample_rate, int channels)
{
    if (sample_rate < 22050)
        return channels * 256;
    if (sample_rate < 44100)
        return channels * 512;
    return channels * (sample_rate < 96000 ? 1024 : 2048);
}

int adpcm_samples_per_block(int block_align, int channels)
{
    const int code_bytes = block_align - state_size * channels;
    // The channel test also keeps zero out of the divisor below. A stereo block of 512 bytes has
    // 498 bytes of codes, so 498 * 8 / 8 + 2 = 500 frames.
    if ((channels != 1 && channels != 2) || code_bytes < 0)
        return 0;
    return code_bytes * CHAR_BIT / (channels * adpcm_bits_per_sample) + stored_frames;
}

std::int16_t adpcm_decode_nibble(ADPCMChannel& channel, int code)
{
    // Codes 8 to 15 are the negative steps -8 to -1.
    const int steps = code >= 8 ? code - 16 : code;
    const int sample = std::clamp(predict(channel) + channel.delta * steps, INT16_MIN, INT16_MAX);
    channel.sample2 = channel.sample1;
    channel.sample1 = sample;
    // Adapted only after the sample is made, so a code affects the step of the next one. From step
    // 16, code 6 gives 512 * 16 >> 8 = 32, while code 0 gives 14 and is held at 16.
    channel.delta =
        std::clamp((adaptation[code] * channel.delta) >> 8, smallest_delta, largest_delta);
    return static_cast<std::int16_t>(sample);
}

int adpcm_encode_nibble(ADPCMChannel& channel, int sample, int& error)
{
    // The division drops the remainder: 100 over a prediction of 0 at step 16 gives code 6, which
    // decodes to 96, an error of 4.
    const int code = std::clamp((sample - predict(channel)) / channel.delta, -8, 7) & 0xF;
    error = std::max(error, std::abs(adpcm_decode_nibble(channel, code) - sample));
    return code;
}

bool adpcm_decode_block(std::span<const std::byte> block, std::span<std::int16_t> samples,
                        int channels)
{
    std::array<ADPCMChannel, 2> states;
    for (int i = 0; i < channels; ++i) {
        const auto predictor = std::to_integer<std::size_t>(block[i]);
        if (predictor >= adpcm_coefficients.size())
            return false;
        states[i].coefficients = adpcm_coefficients[predictor];
        for (std::size_t field = 0; field < state_fields.size(); ++field)
            states[i].*state_fields[field] =
                liba::load_le<std::int16_t>(block, field_offset(field, i, channels));
    }
    for (int i = 0; i < channels; ++i) {
        // sample2 is the older of the two, so it is the first frame.
        samples[i] = static_cast<std::int16_t>(states[i].sample2);
        samples[channels + i] = static_cast<std::int16_t>(states[i].sample1);
    }

    // A byte holds two samples in a row, or the two sides of one frame.
    auto out = samples.begin() + stored_frames * channels;
    for (const std::byte codes : block.subspan(state_size * channels)) {
        *out++ = adpcm_decode_nibble(states[0], std::to_integer<int>(codes) >> 4);
        *out++ = adpcm_decode_nibble(states[channels - 1], std::to_integer<int>(codes) & 0xF);
    }
    return true;
}

int adpcm_encode_block(std::span<const std::int16_t> samples, std::span<std::byte> block,
                       int channels, int predictor)
{
    std::array<ADPCMChannel, 2> states;
    for (int i = 0; i < channels; ++i) {
        // The first two frames are stored as they are and add nothing to the error.
        states[i] = {adpcm_coefficients[predictor], smallest_delta, samples[channels + i],
                     samples[i]};
        block[i] = static_cast<std::byte>(predictor);
        for (std::size_t field = 0; field < state_fields.size(); ++field)
            liba::store_le(block, field_offset(field, i, channels),
                           static_cast<std::int16_t>(states[i].*state_fields[field]));
    }

    int error = 0;
    auto in = samples.begin() + stored_frames * channels;
    for (std::byte& codes : block.subspan(state_size * channels)) {
        const int high = adpcm_encode_nibble(states[0], *in++, error);
        const int low = adpcm_encode_nibble(states[channels - 1], *in++, error);
        codes = static_cast<std::byte>(high << 4 | low);
    }
    return error;
}

} // namespace audio
