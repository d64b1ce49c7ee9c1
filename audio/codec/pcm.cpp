/*
 * Makes PCM slices, views their bytes as 16-bit samples and splits them at frame boundaries.
 */
#include "audio/codec/pcm.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace audio {
namespace {

static_assert(std::endian::native == std::endian::little, "samples are used as they are stored");

size_t size_of(const PCMFormat& format, int frames)
{
    // Negative counts become 0 before the cast, which would turn them into huge sizes.
    return static_cast<size_t>(std::max(frames, 0)) * format.bytes_per_frame();
}

} // namespace

PCMData make_pcm(const PCMFormat& format, int frames)
{
    return {liba::SharedBuffer(size_of(format, frames)), format};
}

std::span<const std::int16_t> samples_of(const PCMData& slice)
{
    return {reinterpret_cast<const std::int16_t*>(slice.buffer.data()),
            slice.buffer.size() / sizeof(std::int16_t)};
}

std::span<std::int16_t> writable_samples_of(PCMData& slice)
{
    const auto bytes = slice.buffer.make_unique();
    return {reinterpret_cast<std::int16_t*>(bytes.data()), bytes.size() / sizeof(std::int16_t)};
}

PCMData take_frames(PCMData& slice, int frames)
{
    const size_t size = size_of(slice.format, frames);
    if (size >= slice.buffer.size())
        return std::exchange(slice, {});
    // The rest is computed before the exchange. Taking 30 frames from 100 of 16-bit stereo returns
    // 120 bytes and leaves 280.
    return std::exchange(slice, slice.after(size)).first(size);
}

} // namespace audio
