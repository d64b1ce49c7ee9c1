/*
 * Builds audio signals and the files around them, and converts between samples, bytes and shared
 * buffers. Samples become bytes through `pcm` in the byte order of the host, which is that of WAV
 * data on a little-endian machine. The generators depend on nothing but their arguments and the
 * recorded speech, so a test can count on the same input at each run.
 */
#include "support/signals.h"

#include "mp3_support/mp3_support.h"

#include <cmath>
#include <numbers>
#include <random>

namespace test {

Samples sine(int frames, int sample_rate, double hertz, int amplitude)
{
    Samples samples(frames);
    for (int i = 0; i < frames; ++i) {
        const double phase = 2 * std::numbers::pi * hertz * i / sample_rate;
        samples[i] = static_cast<std::int16_t>(std::lround(amplitude * std::sin(phase)));
    }
    return samples;
}

Samples noise(int count, int amplitude, unsigned seed)
{
    std::mt19937 random(seed);
    Samples samples(count);
    // The remainder is made an int first, as the subtraction would wrap around in unsigned
    // arithmetic. An amplitude of 2 gives remainders of 0 to 4 and samples of -2 to 2.
    for (auto& sample : samples)
        sample = static_cast<std::int16_t>(int(random() % (2 * amplitude + 1)) - amplitude);
    return samples;
}

Samples speech(int sample_rate)
{
    return mp3::speech(sample_rate).samples;
}

double signal_to_noise(const Samples& expected, const Samples& actual)
{
    double signal = 0;
    double error = 0;
    for (size_t i = 0; i < std::min(expected.size(), actual.size()); ++i) {
        signal += std::pow(expected[i], 2);
        error += std::pow(expected[i] - actual[i], 2);
    }
    // An error of 10 on samples of 1000 is a power ratio of 10000, or 40 dB. No error at all gives
    // infinity.
    return 10 * std::log10(signal / error);
}

std::string bytes_of(const liba::SharedBuffer& buffer)
{
    return {reinterpret_cast<const char*>(buffer.data()), buffer.size()};
}

std::string bytes_of(const Samples& samples)
{
    return bytes_of(pcm(samples, {}).buffer);
}

liba::SharedBuffer buffer_of(std::string_view bytes)
{
    return liba::SharedBuffer(std::as_bytes(std::span(bytes)));
}

Samples samples_of(std::string_view bytes)
{
    Samples samples(bytes.size() / 2);
    std::copy_n(bytes.data(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
    return samples;
}

audio::PCMData pcm(const Samples& samples, const audio::PCMFormat& format)
{
    return {liba::SharedBuffer(std::as_bytes(std::span(samples))), format};
}

std::string wav_file(std::string_view data, const audio::PCMFormat& format)
{
    return pcm_wav_file(data, format.channels, format.bits_per_sample, format.sample_rate);
}

std::string wav_data(std::string_view file)
{
    const size_t chunk = file.find("data");
    return std::string(chunk == file.npos ? "" : file.substr(chunk + 8));
}

std::string musepack7_file(std::uint32_t frames, int written)
{
    std::string bits(8, '0');
    for (int i = 0; i < written; ++i)
        bits += "00000000000000001010" + std::string("0000000011");
    std::string file = "MP+\x07" + little_endian(frames, 4) + little_endian(1 << 24, 4);
    file.resize(24);
    // Twelve frames of 30 bits behind 8 leading bits make 368, which grow to 11 + 4 words of 32
    // bits.
    bits.resize((bits.size() / 32 + 4) * 32, '0');
    for (size_t i = 0; i < bits.size(); i += 32)
        file += little_endian(std::stoul(bits.substr(i, 32), nullptr, 2), 4);
    return file;
}

} // namespace test
