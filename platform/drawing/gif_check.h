#pragma once

#include <cstdint>
#include <span>

namespace platform {

/// Whether a GIF file is one that the decoder may be given: the codes of its first frame, the only
/// one that is decoded, yield at most twice as many pixels as the frame has, and a few thousand
/// besides. The decoder writes each code's string out pixel by pixel, and goes on to the end of the
/// frame's data when its pixels are all filled, so that a frame of one pixel whose codes repeat
/// long strings costs it as much as a picture of millions. By hand, since the decoder takes no
/// bound on its work.
[[nodiscard]] bool is_safe_gif(std::span<const std::uint8_t> gif);

} // namespace platform
