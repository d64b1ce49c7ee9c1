#include "audio/wav/riff.h"

#include <algorithm>

namespace audio {

bool read_fourcc(os::File& file, FourCC code)
{
    FourCC found = 0;
    return read_fields(file, found) && found == code;
}

bool find_chunk(os::File& file, std::uint32_t& size, FourCC code)
{
    for (FourCC found = 0; read_fields(file, found, size); file.skip(size)) {
        if (found == code)
            return true;
    }
    return false;
}

bool leave_chunk(os::File& file, std::int64_t start, std::uint32_t size)
{
    return file.set_position(std::max(file.get_position(), start + size));
}

} // namespace audio
