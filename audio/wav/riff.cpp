#include "audio/wav/riff.h"

#include "audio/codec/file_window.h"

#include <algorithm>

namespace audio {

bool read_fourcc(os::File& file, FourCC code)
{
    FourCC found = 0;
    return read_fields(file, found) && found == code;
}

bool find_chunk(os::File& file, std::uint32_t& size, FourCC code)
{
    constexpr size_t header_size = sizeof(FourCC) + sizeof(size);
    FileWindow window(file);
    for (std::int64_t position = file.get_position();; position += size) {
        const auto header = window.bytes_at(position, header_size);
        if (header.size() < header_size)
            return false;
        size = liba::load_le<std::uint32_t>(header, sizeof(FourCC));
        position += header_size;
        if (liba::load_le<FourCC>(header) == code)
            return file.set_position(position);
    }
}

bool leave_chunk(os::File& file, std::int64_t start, std::uint32_t size)
{
    return file.set_position(std::max(file.get_position(), start + size));
}

} // namespace audio
