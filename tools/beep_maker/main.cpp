// Makes a WAV file of a few short, bell-like notes, one after the other.

#include "platform/files/file.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <numbers>
#include <sstream>
#include <vector>

namespace {

constexpr std::uint32_t sample_rate = 44100;
// 2646 samples, or 60 ms. Notes last 4410 samples, or 100 ms, so each overlaps the next by 40 ms
// and at most two sound at once.
constexpr size_t note_spacing = sample_rate * 60 / 1000;
constexpr size_t note_length = sample_rate * 100 / 1000;

/// Swells and dies away, so that neither end clicks.
double note_sample(double hertz, size_t index)
{
    // With the overtone a note stays within 9000 * 1.2 = 10800, and two overlapping ones within
    // 21600, which fits a signed 16-bit sample. A closer spacing or a larger amplitude must keep
    // the sum below 32768.
    constexpr double amplitude = 9000;
    constexpr double overtone = 0.2;
    constexpr double attack_seconds = 0.004;
    const double seconds = static_cast<double>(index) / sample_rate;
    const double remaining = 1 - static_cast<double>(index) / note_length;
    // A straight rise over the first 4 ms, multiplied by a squared fall over the whole note. It is
    // 0 at index 0 and nearly 0 at the last index.
    const double envelope = std::min(seconds / attack_seconds, 1.0) * remaining * remaining;
    const double phase = 2 * std::numbers::pi * hertz * seconds;
    return amplitude * envelope * (std::sin(phase) + overtone * std::sin(2 * phase));
}

// Writes the lowest byte first on any host. The argument's type sets the width: 44100 as 32 bits
// gives the bytes 44 AC 00 00 in hexadecimal.
template <typename Number>
void put(std::ostream& file, Number number)
{
    for (size_t byte = 0; byte < sizeof number; ++byte)
        file.put(static_cast<char>(number >> (8 * byte)));
}

bool write_wav(const char* path, const std::vector<double>& samples)
{
    constexpr std::uint16_t pcm = 1;
    constexpr std::uint16_t channels = 1;
    constexpr std::uint16_t sample_bytes = 2;
    constexpr std::uint32_t format_bytes = 16;
    // The size after "RIFF" leaves out the first 8 bytes of the 44-byte header. Two notes make
    // 7056 samples, so 14112 data bytes and a size of 14148.
    constexpr std::uint32_t header_bytes = 36;
    const auto data_bytes = static_cast<std::uint32_t>(samples.size() * sample_bytes);

    std::ostringstream file;
    put(file << "RIFF", header_bytes + data_bytes);
    put(file << "WAVEfmt ", format_bytes);
    put(file, pcm);
    put(file, channels);
    put(file, sample_rate);
    put(file, sample_rate * sample_bytes);
    put(file, sample_bytes);
    // The product is an `int`, so without the explicit type this field would take four bytes and
    // shift all that follows.
    put<std::uint16_t>(file, 8 * sample_bytes);
    put(file << "data", data_bytes);
    for (const double sample : samples)
        put(file, static_cast<std::int16_t>(std::lround(sample)));
    // In place of the old sound or of a link, never through it, and only once it is whole.
    return platform::replace_host_file(path, file.str());
}

} // namespace

int main(int count, char** arguments)
{
    if (count < 3) {
        std::cerr << "usage: quillory-beep OUTPUT.wav HERTZ...\n";
        return 2;
    }
    std::vector<double> samples;
    for (int note = 0; note < count - 2; ++note) {
        // Text that doesn't begin with a number gives 0 hertz, a silent note that still takes its
        // time.
        const double hertz = std::strtod(arguments[2 + note], nullptr);
        const size_t start = note * note_spacing;
        // Growing adds zeros and keeps the tail of the note before, onto which the loop adds this
        // one. The second note starts at 2646 and ends at 7056.
        samples.resize(start + note_length);
        for (size_t index = 0; index < note_length; ++index)
            samples[start + index] += note_sample(hertz, index);
    }
    if (write_wav(arguments[1], samples))
        return 0;
    std::cerr << arguments[1] << ": can't be written\n";
    return 1;
}
