/*
 * Wraps libmad so that each call decodes one frame from the caller's buffer into 16-bit samples.
 * The context keeps the library's stream, frame and synthesis state from call to call. Errors are
 * mapped to a few statuses, and the synthesised samples pass through a quantiser for each channel.
 */
#include "audio/mp3/mp3dec.h"

#include <mad.h>

#include <new>
#include <utility>

namespace audio {

struct Mp3DecContext {
    mad_stream stream;
    mad_frame frame;
    mad_synth synth;
};

namespace {

Mp3DecStatus status_of(mad_error error)
{
    // Tested first because libmad does not count this error as recoverable, so it would come out
    // as fatal.
    if (error == MAD_ERROR_BUFLEN)
        return Mp3DecStatus::InputTooShort;
    return MAD_RECOVERABLE(error) ? Mp3DecStatus::Damaged : Mp3DecStatus::Fatal;
}

void quantise(const mad_pcm& pcm, std::span<std::int16_t> output)
{
    const bool stereo = pcm.channels == 2;
    // One for each channel, so that the error of one side does not leak into the other.
    Mp3Quantiser left;
    Mp3Quantiser right;
    auto out = output.begin();
    for (int i = 0; i < pcm.length; ++i) {
        *out++ = left(pcm.samples[0][i]);
        if (stereo)
            *out++ = right(pcm.samples[1][i]);
    }
}

} // namespace

Mp3Dec mp3dec_create()
{
    Mp3Dec context(new (std::nothrow) Mp3DecContext{}, mp3dec_destroy);
    // If the allocation failed, the pointer is null and its deleter does not run.
    if (context) {
        mad_stream_init(&context->stream);
        mad_frame_init(&context->frame);
        mad_synth_init(&context->synth);
    }
    return context;
}

void mp3dec_destroy(Mp3DecContext* context)
{
    // Frees what libmad allocated within the context, so it must come before the delete.
    mad_frame_finish(&context->frame);
    mad_stream_finish(&context->stream);
    delete context;
}

Mp3DecResult mp3dec_decode(Mp3DecContext& context, std::span<const std::byte> input,
                           std::span<std::int16_t> output)
{
    const auto* start = reinterpret_cast<const unsigned char*>(input.data());
    mad_stream_buffer(&context.stream, start, input.size());
    if (mad_frame_decode(&context.frame, &context.stream) != 0)
        return {status_of(context.stream.error)};

    mad_synth_frame(&context.synth, &context.frame);
    const mad_pcm& pcm = context.synth.pcm;
    // A stereo frame of 1152 samples a channel needs room for 2304, which is 4608 bytes.
    const std::size_t samples = std::size_t{pcm.length} * pcm.channels;
    if (output.size() < samples)
        return {Mp3DecStatus::OutputTooSmall};

    quantise(pcm, output);
    return {Mp3DecStatus::Decoded, static_cast<std::size_t>(context.stream.next_frame - start),
            samples * sizeof(std::int16_t)};
}

std::int16_t Mp3Quantiser::operator()(std::int32_t sample)
{
    // 28 + 1 - 16 = 13 bits, so one output step is 8192.
    constexpr int dropped_bits = MAD_F_FRACBITS + 1 - 16;

    const std::uint32_t sum = static_cast<std::uint32_t>(sample) + error_;
    // The shift rounds down for negative values too, so the remainder is never negative: a sum of
    // -1 gives -1 and leaves 8191.
    const std::int32_t whole = static_cast<std::int32_t>(sum) >> dropped_bits;

    // Each sample waits for the error of the one before, so the usual case keeps that path short.
    if (std::in_range<std::int16_t>(whole)) [[likely]] {
        // With no error carried in, a sample of 10000 gives 1 and leaves 1808 for the next.
        error_ = sum % (1U << dropped_bits);
        return static_cast<std::int16_t>(whole);
    }
    const std::int16_t clipped = whole < 0 ? INT16_MIN : INT16_MAX;
    // A sum of 1 << 28 shifts to 32768, is clipped to 32767 and leaves 8192.
    error_ = sum - (static_cast<std::uint32_t>(clipped) << dropped_bits);
    return clipped;
}

} // namespace audio
