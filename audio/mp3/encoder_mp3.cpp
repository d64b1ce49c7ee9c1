/*
 * Gathers pushed PCM bytes into frames of the encoder's size, spreads them as 16-bit samples over
 * one array a channel, and pushes what the encoder returns. For each slice, on_data() settles the
 * format, starts an encoder if there is none, then lets collect() fill and encode frames. The
 * encoder and a part-filled frame outlive the call, so a slice may end anywhere in a frame.
 */
#include "audio/mp3/encoder_mp3.h"

#include "mp3enc/encoder.h"

#include <algorithm>

namespace audio {
namespace {

bool can_encode(const PCMFormat& format)
{
    return format.sample_rate > 0 && (format.channels == 1 || format.channels == 2) &&
           (format.bits_per_sample == 8 || format.bits_per_sample == 16);
}

} // namespace

EncoderMP3::EncoderMP3(int bitrate, Rate rate)
    : bitrate_(bitrate)
    , rate_(rate)
{}

EncoderMP3::~EncoderMP3()
{
    // The flushed bytes can still be pushed here, as the Provider base is destroyed only after
    // this body.
    const liba::Lock lock(mutex());
    end_stream();
}

void EncoderMP3::on_data(const PCMData& slice)
{
    const liba::Lock lock(mutex());
    if (slice.buffer.empty() || !can_encode(slice.format))
        return;

    // A change of width alone, say from 8 to 16 bits, keeps the encoder, as encode_frame() always
    // hands it 16-bit samples.
    if (slice.format.channels != format_.channels ||
        slice.format.sample_rate != format_.sample_rate)
        end_stream();
    // The bytes at hand would be misread in any other format.
    if (slice.format != format_)
        frame_.clear();
    format_ = slice.format;

    // A failed start leaves encoder_ null, so the next slice tries again.
    if (!encoder_)
        start_stream();
    if (encoder_)
        collect(slice.buffer.bytes());
}

MP3Data EncoderMP3::get_data(int /*count*/)
{
    return {};
}

void EncoderMP3::start_stream()
{
    int kbps = bitrate_ / 1000;
    int output_rate = 0;
    if (rate_ == Rate::Keep) {
        // The rate is settled first, because its version decides which bit rate is nearest.
        output_rate = mp3enc::nearest_sample_rate(format_.sample_rate);
        kbps = mp3enc::nearest_bitrate(kbps, mp3enc::version_of(output_rate));
    }
    encoder_ = mp3enc::create(format_.sample_rate, format_.channels, kbps, output_rate);
    if (encoder_)
        output_.resize(mp3enc::max_output_bytes(*encoder_));
}

void EncoderMP3::end_stream()
{
    if (!encoder_)
        return;
    push_output(mp3enc::flush(*encoder_, output_));
    mp3enc::close(std::move(encoder_));
}

void EncoderMP3::collect(std::span<const std::byte> bytes)
{
    const size_t frame_bytes = mp3enc::samples_per_frame(*encoder_) * format_.bytes_per_frame();
    frame_.reserve(frame_bytes);
    while (!bytes.empty()) {
        // A full frame is encoded only when more bytes come: with 4608 of 4608 held, 100 more
        // encode it and leave 100.
        if (frame_.size() == frame_bytes)
            encode_frame();
        const auto piece = bytes.first(std::min(bytes.size(), frame_bytes - frame_.size()));
        frame_.insert(frame_.end(), piece.begin(), piece.end());
        bytes = bytes.subspan(piece.size());
    }
}

void EncoderMP3::encode_frame()
{
    const int count = mp3enc::samples_per_frame(*encoder_);
    // 8-bit samples, -128 to 127, become -32768 to 32512, which fits 16 bits.
    const int to_16_bits = format_.bits_per_sample == 8 ? 256 : 1;
    for (int channel = 0; channel < format_.channels; ++channel) {
        for (int i = 0; i < count; ++i)
            channels_[channel][i] =
                static_cast<std::int16_t>(format_.sample_at(frame_, i, channel) * to_16_bits);
    }
    frame_.clear();
    push_output(mp3enc::encode(*encoder_, std::span(channels_[0]).first(count),
                               std::span(channels_[1]).first(count), output_));
}

void EncoderMP3::push_output(int length)
{
    if (length > 0)
        push({.buffer = liba::SharedBuffer(std::span(output_).first(length)),
              .frame_length = length});
}

} // namespace audio
