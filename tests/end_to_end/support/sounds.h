#pragma once

#include "mp3_support/mp3_support.h"

#include <filesystem>
#include <string>

namespace test {

using mp3::Sound;

/// Mono. The same for the same seed, and no stretch of it is like another.
Sound noise(int sample_rate, double seconds, int peak = 8000, unsigned seed = 1);

double seconds_of(const Sound& sound);

/// 16-bit PCM with the plain 44-byte header.
std::string wav_file(const Sound& sound);

/// An MP3 file as libmpg123 hears it, or a 16-bit PCM WAV file. A stream with errors, or a header
/// whose lengths don't fit the file, fails the test.
Sound read_sound(const std::filesystem::path& file);

/// The samples of a WAV file that may still be growing.
std::vector<std::int16_t> samples_so_far(const std::filesystem::path& file);

/// A part of a sound, in seconds from its start.
struct Stretch {
    double begin = 0;
    double end = 0;
};

/// The parts of `source`, which is `noise`, that `samples` are made of. Anything else in them
/// fails the test.
std::vector<Stretch> stretches_of(const Sound& source, std::span<const std::int16_t> samples);

int peak_of(std::span<const std::int16_t> samples);

/// For what only the passing of time brings about, such as sound that is spoken during a pause.
void let_pass(double seconds);

} // namespace test
