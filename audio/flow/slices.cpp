/*
 * Turns frame and channel numbers into byte offsets, and byte counts into whole frames and smaller
 * slices.
 */
#include "audio/flow/slices.h"

#include "base/files/binary.h"

namespace audio {

int PCMFormat::sample_at(std::span<const std::byte> bytes, int frame, int channel) const
{
    constexpr int zero_line = 128;
    // In 16-bit stereo, frame 3 of channel 1 starts at 3 * 4 + 1 * 2 = 14.
    const size_t offset = frame * bytes_per_frame() + channel * bytes_per_sample();
    return bits_per_sample == 16 ? liba::load_le<std::int16_t>(bytes, offset)
                                 : liba::load_le<std::uint8_t>(bytes, offset) - zero_line;
}

int PCMData::frames() const
{
    const int frame_size = format.bytes_per_frame();
    // A partial frame is not counted: 10 bytes at 4 a frame give 2.
    return frame_size > 0 ? static_cast<int>(buffer.size()) / frame_size : 0;
}

PCMData PCMData::first(size_t bytes) const
{
    return {liba::SharedBuffer(buffer, 0, bytes), format};
}

PCMData PCMData::after(size_t bytes) const
{
    return {liba::SharedBuffer(buffer, bytes, buffer.size() - bytes), format};
}

} // namespace audio
