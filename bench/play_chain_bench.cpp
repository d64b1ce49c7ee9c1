// Each play chain against the least that a program must do to get 16-bit samples out of the same
// file with the same library. PCM and ADPCM use no library, and so have no row.

#include "audio/chains/play_chain.h"
#include "report.h"
#include "support.h"
#include "support/process.h"
#include "support/scratch_device.h"

#include <gsm.h>
#include <mad.h>
#include <mpc/mpcdec.h>
#include <tremor/ivorbisfile.h>

#include <algorithm>
#include <array>

namespace {

namespace codec_name = audio::codec_name;
using test::mp3::speech;

// A chain may take a tenth longer than the bare decoder.
constexpr double limit = 1.1;
constexpr int rounds = 20;
constexpr int speeches_in_a_file = 5;
constexpr int frames_per_pull = 0x4000; ///< As the player asks.

/// Decodes a file, and returns how many samples it had.
using BareDecoder = size_t (*)(const std::string& file);

// Shared by the bare decoders. Each writes from its start again, over the samples before, as only
// the work and the count matter.
std::array<std::int16_t, frames_per_pull> output;

// Clamps before it narrows: 32768 becomes 32767, where a plain cast would wrap to -32768.
std::int16_t clipped(int sample)
{
    return static_cast<std::int16_t>(std::clamp(sample, INT16_MIN, INT16_MAX));
}

size_t bare_libmad(const std::string& file)
{
    // libmad reads a little past the end of a frame. Without these zero bytes it would not decode
    // the last one, and the count would fall short.
    const std::string bytes = test::read_file(file) + std::string(MAD_BUFFER_GUARD, 0);
    size_t count = 0;
    test::mp3::run_mad(std::as_bytes(std::span(bytes)), [&](const mad_pcm& pcm) {
        // libmad's samples have 28 bits of fraction, and the shift by 13 leaves 15: a half, 1 <<
        // 27, becomes 16384. Full scale becomes 32768, which is why it is clipped. Channel 0 is
        // enough for a mono file.
        for (int i = 0; i < pcm.length; ++i)
            output[i] = clipped(pcm.samples[0][i] >> (MAD_F_FRACBITS - 15));
        // Nothing reads the samples, so without this the compiler could leave out the loop that
        // writes them.
        benchmark::DoNotOptimize(output);
        count += pcm.length;
    });
    return count;
}

size_t bare_tremor(const std::string& file)
{
    OggVorbis_File stream;
    if (ov_open(std::fopen(file.c_str(), "rb"), &stream, nullptr, 0) != 0)
        return 0;
    size_t count = 0;
    long bytes = 0;
    int link = 0;
    // Tremor returns bytes, 0 at the end and a negative number for an error; either of the last
    // two ends the loop. In mono, two bytes are one sample.
    while ((bytes = ov_read(&stream, reinterpret_cast<char*>(&output), sizeof output, &link)) > 0)
        count += bytes / sizeof output[0];
    // Closes the file as well, which `ov_open` took over.
    ov_clear(&stream);
    return count;
}

size_t bare_libmpcdec(const std::string& file)
{
    mpc_reader reader;
    if (mpc_reader_init_stdio(&reader, file.c_str()) != MPC_STATUS_OK)
        return 0;
    mpc_demux* demux = mpc_demux_init(&reader);
    std::array<MPC_SAMPLE_FORMAT, MPC_DECODER_BUFFER_LENGTH> samples{};
    mpc_frame_info frame{.buffer = samples.data()};
    size_t count = 0;
    // The end of the stream is no error status: the call succeeds, and `bits` is -1.
    while (mpc_demux_decode(demux, &frame) == MPC_STATUS_OK && frame.bits != -1) {
        // The library gives floating-point samples with full scale at 1, so 0.5 becomes 16384.
        for (size_t i = 0; i < frame.samples; ++i)
            output[i] = clipped(static_cast<int>(samples[i] * 32768));
        benchmark::DoNotOptimize(output);
        count += frame.samples;
    }
    mpc_demux_exit(demux);
    mpc_reader_exit_stdio(&reader);
    return count;
}

size_t bare_libgsm(const std::string& file)
{
    constexpr size_t chunk_header_size = 8;
    constexpr size_t block_size = 65;
    constexpr size_t first_frame_size = 33;
    constexpr size_t samples_per_block = 320;

    std::string bytes = test::read_file(file);
    gsm decoder = gsm_create();
    int on = 1;
    // The form of GSM found in WAV files packs two frames into 65 bytes, the first in 33 and the
    // second in 32. The decoder switches between the two sizes at each call, so both frames of a
    // block must be decoded, in order.
    gsm_option(decoder, GSM_OPT_WAV49, &on);
    size_t count = 0;
    // Skips the chunk's name and size, four bytes each, to reach the first block. A last block
    // that is cut short is left out.
    for (size_t at = bytes.find("data") + chunk_header_size; at + block_size <= bytes.size();
         at += block_size) {
        auto* block = reinterpret_cast<gsm_byte*>(&bytes[at]);
        gsm_decode(decoder, block, output.data());
        // Overwrites the 160 samples of the first frame; the two together make the 320 that are
        // counted.
        gsm_decode(decoder, block + first_frame_size, output.data());
        count += samples_per_block;
    }
    gsm_destroy(decoder);
    return count;
}

size_t play_through_chain(std::u16string_view path)
{
    const auto chain = audio::make_play_chain(path);
    size_t count = 0;
    // Stops at the first pull that yields no frames. A file for which there is no chain counts as
    // 0.
    while (const int frames = chain ? chain->get_output()->get_data(frames_per_pull).frames() : 0)
        count += frames;
    return count;
}

/// For a mono file at the top of the device.
void compare_with(benchmark::State& state, BareDecoder bare, const std::filesystem::path& file)
{
    const std::u16string path = u'\\' + file.filename().u16string();
    // Both are run once untimed. If the counts differ, they did different work and a ratio of
    // their times would mean nothing. The chain counts frames and the decoder samples, which are
    // the same number only in mono.
    const size_t expected = bare(file);
    if (expected == 0 || play_through_chain(path) != expected)
        return state.SkipWithError("the two don't decode the same number of samples");
    bench::compare(
        state, [&] { play_through_chain(path); }, [&] { bare(file); }, limit);
}

/// For the encoders that are other programs.
std::string make_wav_file(const test::ScratchDevice& device)
{
    bench::record_file(u"\\a.wav", codec_name::pcm, 0, speech(44100), speeches_in_a_file);
    return device.path("a.wav");
}

void play_mp3_vs_libmad(benchmark::State& state, int sample_rate, int kbps)
{
    const test::ScratchDevice device;
    bench::record_file(u"\\a.mp3", codec_name::mp3, kbps * 1000, speech(sample_rate),
                       speeches_in_a_file);
    compare_with(state, bare_libmad, device.path("a.mp3"));
}

void play_vorbis_vs_tremor(benchmark::State& state)
{
    const test::ScratchDevice device;
    test::run({"oggenc", make_wav_file(device), "-o", device.path("a.ogg")});
    compare_with(state, bare_tremor, device.path("a.ogg"));
}

void play_musepack_vs_libmpcdec(benchmark::State& state)
{
    const test::ScratchDevice device;
    test::run({"mpcenc", "--silent", make_wav_file(device), device.path("a.mpc")});
    compare_with(state, bare_libmpcdec, device.path("a.mpc"));
}

void play_gsm_vs_libgsm(benchmark::State& state)
{
    const test::ScratchDevice device;
    test::mp3::Sound slow_speech = speech(22050);
    // GSM works at 8000 Hz. Only the label changes and nothing is resampled, so the speech has the
    // same samples but lasts some 2.76 times as long.
    slow_speech.sample_rate = 8000;
    bench::record_file(u"\\a.wav", codec_name::gsm, 0, slow_speech, speeches_in_a_file);
    compare_with(state, bare_libgsm, device.path("a.wav"));
}

// The number of rounds is fixed, so the library doesn't choose one by how long a round takes.
BENCHMARK_CAPTURE(play_mp3_vs_libmad, 22050Hz_32kbps, 22050, 32)->Iterations(rounds);
BENCHMARK_CAPTURE(play_mp3_vs_libmad, 44100Hz_96kbps, 44100, 96)->Iterations(rounds);
BENCHMARK(play_vorbis_vs_tremor)->Iterations(rounds);
BENCHMARK(play_musepack_vs_libmpcdec)->Iterations(rounds);
BENCHMARK(play_gsm_vs_libgsm)->Iterations(rounds);

} // namespace
