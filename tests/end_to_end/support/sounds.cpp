/*
 * Makes sounds for tests, reads sound files back, and tells which parts of a source a recording
 * holds. Samples pass between files and memory byte for byte, which takes a little-endian host. A
 * finished file has its header or its decoding checked, and a mismatch fails the test while
 * reading goes on. A growing file is read without regard to the lengths in its header.
 */
#include "support/sounds.h"

#include "support/host.h"
#include "support/wav_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <thread>

namespace test {
namespace {

size_t number_at(std::string_view bytes, size_t offset, size_t size)
{
    // The bytes fill the low end of a zeroed number, so 40 1F becomes 0x1F40, which is 8000.
    size_t number = 0;
    bytes.copy(reinterpret_cast<char*>(&number), size, offset);
    return number;
}

std::vector<std::int16_t> samples_in(std::string_view bytes)
{
    // An odd byte at the end, such as half a sample of a growing file, is dropped.
    std::vector<std::int16_t> samples(bytes.size() / 2);
    bytes.copy(reinterpret_cast<char*>(samples.data()), samples.size() * 2);
    return samples;
}

Sound read_wav(std::string_view file)
{
    const size_t format = file.find("fmt ");
    const size_t data = file.find("data");
    if (!file.starts_with("RIFF") || format == file.npos || data == file.npos)
        throw std::runtime_error("this is no WAV file");
    // This length leaves out the eight bytes that "RIFF" and the length itself take.
    EXPECT_EQ(number_at(file, 4, 4), file.size() - 8) << "the length of the file";
    EXPECT_EQ(number_at(file, format + 8, 2), 1U) << "the tag of PCM";
    EXPECT_EQ(number_at(file, format + 22, 2), 16U) << "the bits of a sample";
    // All that follows counts as sound, so a chunk after the data fails the next check.
    const std::string_view bytes = file.substr(data + 8);
    EXPECT_EQ(number_at(file, data + 4, 4), bytes.size()) << "the length of the data";

    return {.sample_rate = static_cast<int>(number_at(file, format + 12, 4)),
            .channels = static_cast<int>(number_at(file, format + 10, 2)),
            .samples = samples_in(bytes)};
}

} // namespace

Sound noise(int sample_rate, double seconds, int peak, unsigned seed)
{
    std::mt19937 random(seed);
    Sound sound{sample_rate, 1, std::vector<std::int16_t>(std::lround(sample_rate * seconds))};
    // With a peak of 8000 the remainder lies in 0 to 16000, and the sample in -8000 to 8000.
    for (std::int16_t& sample : sound.samples)
        sample = static_cast<std::int16_t>(static_cast<int>(random() % (2 * peak + 1)) - peak);
    return sound;
}

double seconds_of(const Sound& sound)
{
    // The samples of all channels are counted together: 16000 of them in stereo at 8000 Hz last
    // one second.
    return static_cast<double>(sound.samples.size()) / sound.channels / sound.sample_rate;
}

std::string wav_file(const Sound& sound)
{
    const std::string data(reinterpret_cast<const char*>(sound.samples.data()),
                           sound.samples.size() * 2);
    return pcm_wav_file(data, sound.channels, 16, sound.sample_rate);
}

Sound read_sound(const std::filesystem::path& file)
{
    SCOPED_TRACE(file.string());
    const std::string bytes = read_file(file);
    if (file.extension() != ".mp3")
        return read_wav(bytes);
    const mp3::Decoded decoded = mp3::decode_with_mpg123(std::as_bytes(std::span(bytes)));
    EXPECT_EQ(decoded.errors, 0);
    return decoded.sound;
}

std::vector<std::int16_t> samples_so_far(const std::filesystem::path& file)
{
    const std::string bytes = read_file(file);
    // Without "data", `find` gives `npos`, and adding 8 to that would wrap to 7. Cutting to the
    // file's size before and after the addition yields no samples instead.
    const size_t data = std::min(bytes.find("data"), bytes.size()) + 8;
    return samples_in(std::string_view(bytes).substr(std::min(data, bytes.size())));
}

std::vector<Stretch> stretches_of(const Sound& source, std::span<const std::int16_t> samples)
{
    constexpr size_t telling_length = 8;
    const auto seconds_to = [&](auto place) {
        return static_cast<double>(place - source.samples.begin()) / source.sample_rate;
    };

    std::vector<Stretch> stretches;
    // Each round places the next eight samples in the source and follows them as far as both
    // agree. At 8000 Hz, samples 0 to 7999 followed by 16000 to 23999 give the stretches 0 to 1
    // and 2 to 3. A rest of fewer than eight is too short to place and is left out.
    while (samples.size() >= telling_length) {
        const auto found = std::search(source.samples.begin(), source.samples.end(),
                                       samples.begin(), samples.begin() + telling_length);
        if (found == source.samples.end()) {
            ADD_FAILURE() << "foreign sound, " << samples.size() << " samples before the end";
            break;
        }
        const auto [rest, end] =
            std::mismatch(samples.begin(), samples.end(), found, source.samples.end());
        stretches.push_back({seconds_to(found), seconds_to(end)});
        // At least eight samples have matched, so the rest shrinks and the loop ends.
        samples = {rest, samples.end()};
    }
    return stretches;
}

int peak_of(std::span<const std::int16_t> samples)
{
    int peak = 0;
    // As an `int`, -32768 has an absolute value that fits.
    for (const int sample : samples)
        peak = std::max(peak, std::abs(sample));
    return peak;
}

void let_pass(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

} // namespace test
