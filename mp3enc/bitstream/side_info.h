#pragma once

#include "mp3enc/bitstream/bit_writer.h"
#include "mp3enc/frame.h"
#include "mp3enc/settings.h"

namespace mp3enc {

constexpr int max_side_info_bytes = 36;

/// Writes what stands at the start of a frame: the header, and the side information that tells
/// where the main data is and how to read it. `main_data_begin` bytes of it lie in earlier frames.
void write_side_info(BitWriter& writer, const Settings& settings, const Frame& frame,
                     int main_data_begin);

} // namespace mp3enc
