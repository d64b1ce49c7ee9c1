/*
 * Decodes one MPEG frame a slice into 16-bit PCM, and relays the read count and the order to stop
 * to the reader, if one is set.
 */
#include "audio/mp3/decoder_mp3.h"

#include "audio/mp3/mp3_frame_info.h"

#include <algorithm>
#include <array>

namespace audio {
namespace {

bool is_playable(int sample_rate)
{
    constexpr std::array rates{8000, 11025, 22050, 24000, 44100, 48000};
    return std::ranges::find(rates, sample_rate) != rates.end();
}

} // namespace

PCMData DecoderMP3::decode_block(const MP3Data& coded)
{
    const auto bytes = coded.buffer.bytes();
    Mp3FrameInfo frame;
    if (!context_ || !parse_mp3_header(bytes, frame) || !is_playable(frame.sample_rate))
        return {};

    // The parsed header sizes the output before decoding, so 1152 stereo samples get 1152 * 4 =
    // 4608 bytes.
    PCMData decoded = make_pcm({frame.channels, 16, frame.sample_rate}, frame.samples_per_frame);
    const auto result = mp3dec_decode(*context_, bytes, writable_samples_of(decoded));
    return result.status == Mp3DecStatus::Decoded ? decoded : PCMData{};
}

std::int64_t DecoderMP3::bytes_read_by_source() const
{
    // Without a reader the count stays at 0.
    return reader_ != nullptr ? reader_->bytes_read() : 0;
}

void DecoderMP3::give_up()
{
    if (reader_ != nullptr)
        reader_->end_audio_here();
}

} // namespace audio
