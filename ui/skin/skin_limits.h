#pragma once

#include <cstddef>

/// How much a skin may hold, and how far the program believes it. The skin compiler writes no skin
/// beyond the counts and the lengths of texts here, and the reader takes one that goes beyond them
/// for no skin, or the part for missing, so that the two agree on what is sound.
namespace skinner::skin_limits {

/// The tag and the devices are fields of 32 units, and a 0 unit ends each text.
inline constexpr std::size_t header_text = 31;

/// The header has rows for this many design sizes.
inline constexpr std::size_t screens = 32;

/// A picture entry gives the picture's number in 8 bits.
inline constexpr std::size_t pictures = 256;

/// A font entry gives the font's number in 32 bits, but each font is one that the system makes
/// when the skin opens and keeps until it closes. A skin draws with a few dozen; the limit keeps a
/// small file from asking for millions.
inline constexpr std::size_t fonts = 256;

/// The entries of the property tables and the list of automatic controls name their texts with
/// 16-bit offsets, which reach the first 64 KiB of the image: such a text lies wholly there, and
/// so a text that many controls share costs each of them at most that much.
inline constexpr std::size_t short_reach = 0x10000;

/// Of the name of a form, a control, a kind or a class, and of the devices of a form. A longer one
/// is missing. Many nodes may share one name, so without a limit a small image could list
/// gigabytes of them.
inline constexpr std::size_t name_length = 1024;

/// A length in design pixels that is scaled as it is read, such as the height of a list's rows,
/// is taken as at most this long either way: as long as the longest side of a screen that the
/// device takes, and yet, at a scale of 4, short enough to be added up over all the rows of a
/// list. The compiler writes any 32-bit number, since it can't tell a length from an order or a
/// count.
inline constexpr int scaled_length = 4096;

} // namespace skinner::skin_limits
