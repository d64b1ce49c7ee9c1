#pragma once

#include "mp3enc/analysis/polyphase.h"
#include "mp3enc/frame.h"

#include <span>

namespace mp3enc {

/// The subband samples of one granule.
using SubbandBlock = std::array<TimeSlot, slot_count>;

/// The 18 lines of one subband, from its 36 samples z in two granules running:
///
///     out[k] ~ sum over n of z[n] sin((2n + 1) pi / 72) cos((2n + 19) (2k + 1) pi / 72)
///
/// scaled as a `Spectrum` is. Half as many lines as samples can't hold them all, but what is lost
/// cancels when the decoder overlaps each block with the next.
void mdct_long_block(const SubbandBlock& previous, const SubbandBlock& current, int subband,
                     std::span<std::int64_t, slot_count> out);

/// Neighbouring subbands overlap, so a tone near their border shows in both, mirrored. This
/// rotates the eight lines on each side of the border below `subband` so that it shows in one.
void reduce_aliasing(Spectrum& spectrum, int subband);

} // namespace mp3enc
