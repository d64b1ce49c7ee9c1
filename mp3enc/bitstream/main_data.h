#pragma once

#include "mp3enc/bitstream/bit_writer.h"
#include "mp3enc/frame.h"
#include "mp3enc/settings.h"

namespace mp3enc {

/// Writes the Huffman codes of every granule and channel. The scalefactors that would come before
/// them are all zero, and take no bits.
void write_main_data(BitWriter& writer, const Settings& settings, const Frame& frame);

} // namespace mp3enc
