/*
 * Puts together a WAV file in memory from numbers of fixed width and the sample data.
 */
#include "support/wav_bytes.h"

namespace test {

std::string little_endian(size_t value, size_t size)
{
    // Copies the bytes as they lie in memory, so the host must be little-endian and `size` at most
    // sizeof(size_t).
    return {reinterpret_cast<const char*>(&value), size};
}

std::string pcm_wav_file(std::string_view data, int channels, int bits_per_sample, int sample_rate)
{
    // Samples take whole bytes: 2 channels of 12 bits give 2 * ((12 + 7) / 8) = 4.
    const size_t frame_size = static_cast<size_t>(channels) * ((bits_per_sample + 7) / 8);
    return "RIFF" + little_endian(36 + data.size(), 4) + "WAVEfmt " + little_endian(16, 4) +
           little_endian(1, 2) + little_endian(channels, 2) + little_endian(sample_rate, 4) +
           little_endian(sample_rate * frame_size, 4) + little_endian(frame_size, 2) +
           little_endian(bits_per_sample, 2) + "data" + little_endian(data.size(), 4) +
           std::string(data);
}

} // namespace test
