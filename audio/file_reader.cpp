#include "audio/file_reader.h"

#include <algorithm>
#include <cmath>

namespace audio {

bool FileReader::at_end() const
{
    return !is_ok() || get_position() >= get_length();
}

double FileReader::get_length_seconds() const
{
    return position_to_seconds(get_length());
}

double FileReader::get_position_seconds() const
{
    return position_to_seconds(get_position());
}

void FileReader::seek_seconds(double seconds)
{
    set_position(seconds_to_position(seconds));
}

bool FileReader::transfer_seconds(double seconds)
{
    return transfer(seconds_to_position(seconds));
}

FileReader::Position FileReader::to_position(double units)
{
    constexpr double limit = 0x1p46;
    return std::isnan(units) ? 0 : static_cast<Position>(std::clamp(units, -limit, limit));
}

} // namespace audio
