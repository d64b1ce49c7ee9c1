/*
 * Makes coded test files out of recorded speech and measures how far two sets of samples lie
 * apart. The speech is laid out as a WAV file and goes through `convert`, which lets an external
 * program turn it into another format and returns the result. Input and output have fixed names,
 * so each conversion replaces the files of the one before.
 */
#include "support/scratch_file.h"

#include "support/process.h"

#include <algorithm>
#include <climits>

namespace test {
namespace {

std::string speech_file(int channels, int frames)
{
    const Samples voice = speech(44100);
    Samples samples;
    for (int i = 0; i < frames; ++i) {
        // `at` throws if more frames are asked for than the speech has.
        samples.push_back(voice.at(i));
        if (channels == 2)
            samples.push_back(voice.at(frames - 1 - i));
    }
    return wav_file(bytes_of(samples), {channels, 16, 44100});
}

} // namespace

std::filesystem::path ScratchFile::host_path() const
{
    return device_.path("My Documents/sound");
}

std::string ScratchFile::convert(std::string_view input, std::vector<std::string> command) const
{
    // The Musepack tools go by the extension.
    const bool is_wav = input.starts_with("RIFF");
    const std::string in = device_.outside(is_wav ? "in.wav" : "in.mpc");
    const std::string out = device_.outside(is_wav ? "out.mpc" : "out.wav");
    write_file(in, input);
    // The output of an earlier conversion must not pass for that of a program that failed.
    std::filesystem::remove(out);
    std::ranges::replace(command, std::string("IN"), in);
    std::ranges::replace(command, std::string("OUT"), out);
    const Outcome outcome = run(command);
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    return read_file(out);
}

std::string ScratchFile::ogg_file(int channels, int frames) const
{
    // Left to itself `oggenc` picks a random serial number, and the same speech would give other
    // bytes each time.
    const std::string serial = std::to_string(channels);
    return convert(speech_file(channels, frames), {"oggenc", "-s", serial, "IN", "-o", "OUT"});
}

std::string ScratchFile::mpc_file(int channels, int frames) const
{
    return convert(speech_file(channels, frames), {"mpcenc", "--silent", "IN", "OUT"});
}

int largest_difference(const Samples& a, const Samples& b)
{
    if (a.size() != b.size())
        return INT_MAX;
    int largest = 0;
    for (size_t i = 0; i < a.size(); ++i)
        largest = std::max(largest, std::abs(a[i] - b[i]));
    return largest;
}

} // namespace test
