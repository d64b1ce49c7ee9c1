#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

struct mad_pcm;

// Makes MP3 streams, and judges them by two decoders that we didn't write.

namespace test::mp3 {

struct Sound {
    int sample_rate = 0;
    int channels = 1;
    std::vector<std::int16_t> samples; ///< Interleaved.
};

/// Six seconds of mono speech, at 22050 or 44100 Hz.
Sound speech(int sample_rate);

/// A sine in the first channel, and one a fifth higher in the second.
Sound tones(int sample_rate, int channels, int frames, double hertz = 440, double peak = 12000);

/// The whole stream, flushed. Empty if there is no such format.
std::vector<std::byte> encode_mp3(const Sound& sound, int kbps, int output_rate = 0);

struct Decoded {
    Sound sound;
    int frames = 0;
    int errors = 0; ///< Counts bytes that had to be skipped and changes of format, too.
};

Decoded decode_with_mpg123(std::span<const std::byte> stream);
Decoded decode_with_mad(std::span<const std::byte> stream);

/// Hands libmad's output to `take`, frame by frame. Returns the number of errors.
int run_mad(std::span<const std::byte> stream, const std::function<void(const mad_pcm&)>& take);

/// By how many samples a decoder's output lags behind our encoder's input.
constexpr int mp3_delay = 1105;

/// In dB, over the whole of `original`, which `decoded` follows `delay` samples later.
double signal_to_noise(const Sound& original, const Sound& decoded, int delay = mp3_delay);

} // namespace test::mp3
