/*
 * Copies bytes into a buffer's free end: with 100 of 160 used, 80 offered bytes yield 60.
 */
#include "platform/sound/wave_header.h"

#include <algorithm>

namespace platform {

std::size_t WaveHeader::append(std::span<const std::byte> bytes)
{
    const std::size_t count = std::min(bytes.size(), buffer.size() - length);
    std::copy_n(bytes.data(), count, buffer.data() + length);
    length += count;
    return count;
}

} // namespace platform
