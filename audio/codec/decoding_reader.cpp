/*
 * Converts between seconds and frames, and moves decoded audio on by pulling slices and pushing
 * them to the linked consumers.
 */
#include "audio/codec/decoding_reader.h"

#include <algorithm>
#include <climits>

namespace audio {

FileReader::Position DecodingReader::seconds_to_position(double seconds) const
{
    return to_position(sample_rate_ * seconds);
}

double DecodingReader::position_to_seconds(Position position) const
{
    // A rate of 0, as before describe(), would otherwise divide by zero.
    return sample_rate_ == 0 ? 0.0 : static_cast<double>(position) / sample_rate_;
}

bool DecodingReader::transfer(Position frames)
{
    if (!is_ok())
        return false;
    while (frames > 0) {
        // get_data() takes an int, so longer transfers need several pulls. If one comes back
        // empty, the slices before it have already been pushed.
        const PCMData slice = get_data(static_cast<int>(std::min<Position>(frames, INT_MAX)));
        if (slice.buffer.empty())
            return false;
        push(slice);
        frames -= slice.frames();
    }
    return true;
}

void DecodingReader::describe(int channels, int sample_rate, double bitrate, Position length)
{
    channels_ = channels;
    sample_rate_ = sample_rate;
    bitrate_ = static_cast<int>(std::clamp<Position>(to_position(bitrate), 0, INT_MAX));
    length_ = to_position(std::max(static_cast<double>(length), 0.0));
}

} // namespace audio
