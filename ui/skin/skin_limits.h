#pragma once

#include <cstddef>
#include <cstdint>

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

/// Form nodes, variants included. The shipped skins have 18 and 6, and one that gives each of a
/// dozen forms a variant for every screen that it may be drawn for has some hundreds. Each is
/// weighed when the skin opens, and a form is chosen among them whenever another one is asked for.
inline constexpr std::size_t forms = 4096;

/// How deeply panels may lie in panels. A panel that lies deeper ends the program, for a form that
/// holds itself would never end.
inline constexpr std::size_t panel_depth = 32;

/// The automatic controls that one form makes, counting those that the forms of its panels make,
/// and theirs, down to the depth above. The shipped skins make at most 7, as a form with a title,
/// its decoration and a panel of three does. Each control costs about a kilobyte and is built and
/// laid out at start, and a form is shown with a dozen panels that the program makes itself, each
/// with as many: so with the limit a small skin costs at most a few megabytes and a bounded start,
/// where nested panels would multiply without end.
inline constexpr std::size_t form_controls = 256;

/// The automatic controls that all the forms of a skin list together. The shipped skins list 29 and
/// 18. Each panel among them is looked up when the skin opens.
inline constexpr std::size_t listed_controls = 4096;

/// The names that may be compared in looking up the automatic controls of the forms that may be
/// chosen, their sizes and their panels' templates. The shipped skins take 121 and 48. In the
/// balanced trees that the compiler writes each takes a few dozen at most; only a tree that is a
/// long chain, which only a hand can write, comes near it.
inline constexpr std::size_t weighing = std::size_t{1} << 20;

/// What one form may paint of the controls that the skin makes for it, in screens: the area of its
/// automatic controls, and of those that its panels show, and theirs. Each repaint of the form
/// paints them all, and a command waits for it. The shipped skins paint at most 0.64 screens so,
/// in a panel on the smallest screen.
inline constexpr std::uint64_t painted_screens = 8;

/// The screen with the most pixels that the device takes, for a skin drawn for any screen.
inline constexpr std::uint64_t largest_screen_pixels = 960 * 1280;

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

/// The most that the pictures of one skin may hold at once as they load on a screen of
/// `screen_pixels`: the images, their enlarged copies, and what the decoders hold on the way. The
/// largest skin that ships holds 8 MB at a scale of 4. A user's skin may have a photograph or a
/// gradient of 1024 pixels square behind its forms, which holds 4 MB, and sixteen times as much
/// enlarged for a screen four times the size it was drawn for: some 14 screens at 960 x 1280. So a
/// skin's pictures may hold 24 MiB, or as much as 20 screens where that is more.
constexpr std::size_t picture_budget_bytes(std::size_t screen_pixels = 0)
{
    constexpr std::size_t least = std::size_t{24} << 20;
    const std::size_t of_screens = 20 * 4 * screen_pixels;
    return of_screens > least ? of_screens : least;
}

} // namespace skinner::skin_limits
