#pragma once

#include <string>
#include <string_view>

namespace test {

/// The low `size` bytes of `value`, as a file stores them.
std::string little_endian(size_t value, size_t size);

/// A PCM WAV file with the plain 44-byte header.
std::string pcm_wav_file(std::string_view data, int channels, int bits_per_sample, int sample_rate);

} // namespace test
