#pragma once

#include "mp3enc/settings.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

// Turns 16-bit PCM into an MPEG audio Layer III stream of constant bit rate:
//
//     auto encoder = mp3enc::create(44100, 1, 64);
//     std::vector<std::byte> out(mp3enc::max_output_bytes(*encoder));
//     for (each mp3enc::samples_per_frame(*encoder) samples)
//         store(out, mp3enc::encode(*encoder, samples, {}, out));
//     store(out, mp3enc::flush(*encoder, out));
//
// One thread at a time may use an encoder; encoders share nothing but constants.

namespace mp3enc {

/// From `encode` and `flush`, which then lose nothing. Either `out` was too small: the samples were
/// taken, and the bytes wait for the next call that has room for them. Or `encode` was given
/// channels of unequal length, and refused them: it took none of their samples.
constexpr int failure = -1;

/// Null if there is no such Layer III format. A `kbps` of 0 compresses about 11 to 1. With an
/// `output_rate` of 0 the stream has the MPEG rate next to `sample_rate`, or a lower one if `kbps`
/// is too little for that. The input is resampled where the two rates differ.
[[nodiscard]] std::unique_ptr<Settings> create(int sample_rate, int channels, int kbps,
                                               int output_rate = 0);

/// 576 or 1152, for each channel.
[[nodiscard]] int samples_per_frame(const Settings& settings);

/// An `out` of this size is enough for `flush`, and for `encode` of up to a frame of samples.
[[nodiscard]] std::size_t max_output_bytes(const Settings& settings);

/// Takes any number of samples; `right` is as long as `left`, or ignored for one channel. Returns
/// the number of bytes written to `out`, which needn't end where a frame does, or `failure`.
/// Allocates nothing as long as it gets a frame of samples at a time and has room for the result.
[[nodiscard]] int encode(Settings& settings, std::span<const std::int16_t> left,
                         std::span<const std::int16_t> right, std::span<std::byte> out);

/// Ends the stream: follows the samples with silence until all are out, and completes the last
/// frame. Returns the number of bytes written to `out`, or `failure`. No more samples may follow.
[[nodiscard]] int flush(Settings& settings, std::span<std::byte> out);

/// Releases an encoder, with whatever it has not flushed. Null is ignored.
void close(std::unique_ptr<Settings> encoder);

} // namespace mp3enc
