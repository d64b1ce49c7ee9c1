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

} // namespace test
