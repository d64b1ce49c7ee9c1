/*
 * Makes test sounds, encodes them to MP3, and decodes MP3 with either mpg123 or libmad. Samples
 * are 16-bit and interleaved throughout. The decoders count what goes wrong in `errors`, and both
 * pass each frame's format to `note_format` before adding its samples. `signal_to_noise` compares
 * a decoded sound with its original, once told how far it lags behind.
 */
#include "mp3_support/mp3_support.h"

#include "mp3enc/encoder.h"
#include "support/host.h"

#include <mad.h>
#include <mpg123.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <stdexcept>

namespace test::mp3 {
namespace {

void note_format(Decoded& decoded, int sample_rate, int channels)
{
    Sound& sound = decoded.sound;
    // The first frame has nothing to differ from. As the new format replaces the old, rates of
    // 44100, 44100, 22050, 22050 count one error, not two.
    if (decoded.frames++ > 0 && (sound.sample_rate != sample_rate || sound.channels != channels))
        ++decoded.errors;
    sound.sample_rate = sample_rate;
    sound.channels = channels;
}

} // namespace

Sound speech(int sample_rate)
{
    // This holds only for a plain WAV header, with 16-bit mono samples from there to the end of
    // the file.
    constexpr size_t header_size = 44;
    const std::string file =
        read_file(source_path("tests/data/speech-" + std::to_string(sample_rate) + ".wav"));
    const std::string data = file.substr(header_size);
    Sound sound{sample_rate, 1, std::vector<std::int16_t>(data.size() / 2)};
    std::memcpy(sound.samples.data(), data.data(), data.size());
    return sound;
}

Sound tones(int sample_rate, int channels, int frames, double hertz, double peak)
{
    Sound sound{sample_rate, channels};
    for (int i = 0; i < frames; ++i) {
        for (int channel = 0; channel < channels; ++channel) {
            // The second channel sounds half as high again, 660 Hz beside 440, so the two can be
            // told apart.
            const double turns = hertz * (1 + 0.5 * channel) * i / sample_rate;
            // `peak` may be 32767 at most, or the sample won't fit.
            sound.samples.push_back(std::lround(peak * std::sin(2 * std::numbers::pi * turns)));
        }
    }
    return sound;
}

std::vector<std::byte> encode_mp3(const Sound& sound, int kbps, int output_rate)
{
    const auto encoder = mp3enc::create(sound.sample_rate, sound.channels, kbps, output_rate);
    if (!encoder)
        return {};

    std::vector<std::byte> stream;
    std::vector<std::byte> out(mp3enc::max_output_bytes(*encoder));
    const auto keep = [&](int length) {
        if (length < 0)
            throw std::length_error("the encoder needs more room than it asked for");
        stream.insert(stream.end(), out.begin(), out.begin() + length);
    };

    // Counts the samples of all channels: 1152 a frame in stereo make 2304. So each piece starts
    // with the left channel, which `i % 2` below relies on.
    const size_t step = mp3enc::samples_per_frame(*encoder) * sound.channels;
    std::array<std::vector<std::int16_t>, 2> split;
    for (std::span rest(sound.samples); !rest.empty();) {
        const auto piece = rest.first(std::min(step, rest.size()));
        rest = rest.subspan(piece.size());
        if (sound.channels == 1) {
            keep(mp3enc::encode(*encoder, piece, {}, out));
            continue;
        }
        split = {};
        for (size_t i = 0; i < piece.size(); ++i)
            split[i % 2].push_back(piece[i]);
        keep(mp3enc::encode(*encoder, split[0], split[1], out));
    }
    // The encoder may still hold back the end of the sound.
    keep(mp3enc::flush(*encoder, out));
    return stream;
}

Decoded decode_with_mpg123(std::span<const std::byte> stream)
{
    const std::unique_ptr<mpg123_handle, decltype(&mpg123_delete)> owner(
        mpg123_new(nullptr, nullptr), mpg123_delete);
    mpg123_handle* decoder = owner.get();
    // Without this, mpg123 would skip over damage in search of the next header, and hide it.
    mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_NO_RESYNC, 0);
    mpg123_open_feed(decoder);
    mpg123_feed(decoder, reinterpret_cast<const unsigned char*>(stream.data()), stream.size());

    Decoded decoded;
    for (;;) {
        unsigned char* audio = nullptr;
        size_t length = 0;
        const int status = mpg123_decode_frame(decoder, nullptr, &audio, &length);
        if (status == MPG123_NEW_FORMAT)
            continue;
        if (status != MPG123_OK) {
            // The whole stream was fed at once, so a wish for more is just its end.
            decoded.errors += status != MPG123_NEED_MORE;
            return decoded;
        }
        mpg123_frameinfo info{};
        mpg123_info(decoder, &info);
        note_format(decoded, info.rate, info.mode == MPG123_M_MONO ? 1 : 2);
        const auto* samples = reinterpret_cast<const std::int16_t*>(audio);
        // `length` is in bytes, and the buffer is the decoder's, so it is copied before the next
        // frame.
        decoded.sound.samples.insert(decoded.sound.samples.end(), samples, samples + length / 2);
    }
}

Decoded decode_with_mad(std::span<const std::byte> stream)
{
    constexpr int shift = MAD_F_FRACBITS - 15;
    Decoded decoded;
    const int errors = run_mad(stream, [&](const mad_pcm& pcm) {
        note_format(decoded, pcm.samplerate, pcm.channels);
        for (int i = 0; i < pcm.length; ++i) {
            for (int channel = 0; channel < pcm.channels; ++channel) {
                // Drops all but one surplus bit, then rounds by it. With 13 bits to drop, 12288
                // (1.5 steps) becomes 3, then 2. Full scale, 1 << 28, gives 32768, which the clamp
                // below brings to 32767.
                const int sample = ((pcm.samples[channel][i] >> (shift - 1)) + 1) >> 1;
                decoded.sound.samples.push_back(std::clamp(sample, -32768, 32767));
            }
        }
    });
    decoded.errors += errors;
    return decoded;
}

int run_mad(std::span<const std::byte> bytes, const std::function<void(const mad_pcm&)>& take)
{
    // It decodes the last frame only if a few more bytes follow.
    std::vector<unsigned char> input(bytes.size() + MAD_BUFFER_GUARD);
    std::ranges::transform(bytes, input.begin(), std::to_integer<unsigned char>);

    mad_stream stream;
    mad_frame frame;
    mad_synth synth;
    mad_stream_init(&stream);
    mad_frame_init(&frame);
    mad_synth_init(&synth);
    mad_stream_buffer(&stream, input.data(), input.size());

    int errors = 0;
    // Stops at the real end, so the zeros added as a guard aren't taken for a frame.
    while (stream.next_frame < input.data() + bytes.size()) {
        if (mad_frame_decode(&frame, &stream) == 0) {
            mad_synth_frame(&synth, &frame);
            // The next frame overwrites `pcm`, so `take` has to copy what it keeps.
            take(synth.pcm);
            continue;
        }
        ++errors;
        if (!MAD_RECOVERABLE(stream.error))
            break;
    }
    mad_frame_finish(&frame);
    mad_stream_finish(&stream);
    return errors;
}

double signal_to_noise(const Sound& original, const Sound& decoded, int delay)
{
    double signal = 0;
    double noise = 0;
    for (size_t i = 0; i < original.samples.size(); ++i) {
        const double sample = original.samples[i];
        signal += sample * sample;
        // `delay` counts samples per channel: 1105 in stereo skips 2210. `at` throws if the
        // decoded sound ends too early.
        noise += std::pow(decoded.samples.at(i + delay * original.channels) - sample, 2);
    }
    // Noise with a hundredth of the signal's energy gives 20 dB.
    return 10 * std::log10(signal / noise);
}

} // namespace test::mp3
