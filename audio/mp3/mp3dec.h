#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace audio {

/// libmad's state. A frame draws on those before it, so a stream keeps to one context.
struct Mp3DecContext;

void mp3dec_destroy(Mp3DecContext* context);

using Mp3Dec = std::unique_ptr<Mp3DecContext, decltype(&mp3dec_destroy)>;

/// Null when memory has run out.
[[nodiscard]] Mp3Dec mp3dec_create();

enum class Mp3DecStatus {
    Fatal = -2,
    Damaged = -1, ///< The next frame may well decode.
    Decoded = 0,
    InputTooShort = 1,
    OutputTooSmall = 2,
};

struct Mp3DecResult {
    Mp3DecStatus status = Mp3DecStatus::Decoded;
    std::size_t consumed = 0; ///< Bytes of input.
    std::size_t produced = 0; ///< Bytes of output.
};

/// Decodes the frame at the start of `input`, which must go on for 8 bytes behind that frame, into
/// interleaved samples. Nothing is written unless the status is `Decoded`.
[[nodiscard]] Mp3DecResult mp3dec_decode(Mp3DecContext& context, std::span<const std::byte> input,
                                         std::span<std::int16_t> output);

/// Cuts one channel's samples from 28 fraction bits to 16-bit ones, carrying what is cut off into
/// the next, so that the errors cancel out over time.
class Mp3Quantiser {
public:
    std::int16_t operator()(std::int32_t sample);

private:
    std::uint32_t error_ = 0; ///< Unsigned because a damaged frame can make it wrap.
};

} // namespace audio
