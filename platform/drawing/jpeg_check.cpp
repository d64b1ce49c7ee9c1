#include "platform/drawing/jpeg_check.h"

#include <algorithm>
#include <bitset>
#include <numeric>

namespace platform {
namespace {

using Bytes = std::span<const std::uint8_t>;

/// By the byte that names a table: its class in the upper half, its number in the lower.
using Tables = std::bitset<256>;
constexpr int ac_class = 0x10;

namespace marker {
constexpr std::uint8_t prefix = 0xFF;
constexpr std::uint8_t progressive_frame = 0xC2;
constexpr std::uint8_t huffman_tables = 0xC4;
constexpr std::uint8_t first_restart = 0xD0;
constexpr std::uint8_t end_of_image = 0xD9;
constexpr std::uint8_t scan = 0xDA;
} // namespace marker

/// Whether a length and a content follow. A prefix before 0 or before another prefix is no marker.
bool begins_segment(std::uint8_t code)
{
    return code != 0 && code != marker::prefix &&
           (code < marker::first_restart || code > marker::end_of_image);
}

/// A table is its name, how many codes it has of each length, and a value for each code.
bool define_tables(Bytes segment, Tables& defined)
{
    constexpr std::size_t head_size = 17;
    constexpr std::size_t most_codes = 256;
    while (segment.size() >= head_size) {
        const std::size_t codes =
            std::accumulate(segment.begin() + 1, segment.begin() + head_size, 0U);
        if (codes > most_codes || head_size + codes > segment.size())
            return false;
        defined.set(segment.front());
        segment = segment.subspan(head_size + codes);
    }
    return segment.empty();
}

/// A scan begins with a count of components, the name and the tables of each, the first and the
/// last coefficient that it holds, and the precision that they have had so far.
bool has_its_tables(Bytes scan, const Tables& defined, bool is_progressive)
{
    const std::size_t components_end = scan.empty() ? 0 : 1 + std::size_t{2} * scan.front();
    if (scan.size() != components_end + 3)
        return false;
    const bool holds_dc = scan[components_end] == 0;
    const bool refines = scan.back() >> 4 != 0;
    const bool needs_dc = !is_progressive || (holds_dc && !refines);
    const bool needs_ac = !is_progressive || !holds_dc;

    for (std::size_t i = 2; i < components_end; i += 2) {
        if ((needs_dc && !defined[scan[i] >> 4]) ||
            (needs_ac && !defined[ac_class | (scan[i] & 0xF)]))
            return false;
    }
    return true;
}

} // namespace

bool is_safe_jpeg(Bytes jpeg)
{
    constexpr std::size_t marker_size = 2;
    constexpr std::size_t head_size = 4; // With the length, which counts itself too.

    Tables defined;
    bool is_progressive = false;
    int scans = 0;
    while (jpeg.size() >= head_size) {
        const std::uint8_t code = jpeg[0] == marker::prefix ? jpeg[1] : 0;
        if (code == marker::end_of_image)
            break;
        if (!begins_segment(code)) {
            jpeg = jpeg.subspan(1);
            continue;
        }
        const std::size_t end =
            std::clamp(marker_size + (jpeg[2] << 8 | jpeg[3]), head_size, jpeg.size());
        const Bytes segment = jpeg.first(end).subspan(head_size);
        jpeg = jpeg.subspan(end);

        is_progressive |= code == marker::progressive_frame;
        if ((code == marker::huffman_tables && !define_tables(segment, defined)) ||
            (code == marker::scan &&
             (++scans > most_jpeg_scans || !has_its_tables(segment, defined, is_progressive))))
            return false;
    }
    return true;
}

} // namespace platform
