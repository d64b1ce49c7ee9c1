#pragma once

#include "audio/flow/slices.h"
#include "support/wav_bytes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace test {

using Samples = std::vector<std::int16_t>;

constexpr audio::PCMFormat mono(int sample_rate)
{
    return {1, 16, sample_rate};
}

Samples sine(int frames, int sample_rate, double hertz, int amplitude);

/// The same for the same seed.
Samples noise(int count, int amplitude, unsigned seed = 1);

/// The speech in tests/data: mono, at 22050 or 44100 Hz.
Samples speech(int sample_rate);

/// How far the difference between the two lies below `expected`, in decibels, over the length that
/// they share.
double signal_to_noise(const Samples& expected, const Samples& actual);

std::string bytes_of(const liba::SharedBuffer& buffer);
std::string bytes_of(const Samples& samples);
liba::SharedBuffer buffer_of(std::string_view bytes);
Samples samples_of(std::string_view bytes);
audio::PCMData pcm(const Samples& samples, const audio::PCMFormat& format);

/// A PCM WAV file with the plain 44-byte header.
std::string wav_file(std::string_view data, const audio::PCMFormat& format);

/// What follows the header of a WAV file's data chunk.
std::string wav_data(std::string_view file);

/// Musepack version 7: `written` silent frames in two bands, under a header that promises `frames`.
std::string musepack7_file(std::uint32_t frames, int written = 12);

} // namespace test
