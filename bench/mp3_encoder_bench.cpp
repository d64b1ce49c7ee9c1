#include "mp3_support/mp3_support.h"
#include "report.h"

namespace {

namespace mp3 = test::mp3;

/// The time to encode speech, against the time that libmad takes to decode the result.
void encode_vs_libmad(benchmark::State& state, int sample_rate, int kbps)
{
    constexpr double limit = 3;
    const mp3::Sound speech = mp3::speech(sample_rate);
    std::vector<std::byte> stream;
    bench::compare(
        state, [&] { stream = mp3::encode_mp3(speech, kbps); },
        [&] { mp3::run_mad(stream, [](const mad_pcm&) {}); }, limit);
}

BENCHMARK_CAPTURE(encode_vs_libmad, 22050Hz_32kbps, 22050, 32);
BENCHMARK_CAPTURE(encode_vs_libmad, 44100Hz_64kbps, 44100, 64);
BENCHMARK_CAPTURE(encode_vs_libmad, 44100Hz_96kbps, 44100, 96);

} // namespace
