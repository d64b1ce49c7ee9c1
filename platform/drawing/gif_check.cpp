#include "platform/drawing/gif_check.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {

/// Reads as the decoder does: past the end, every byte is 0.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes)
        : rest_(bytes)
    {}

    std::uint8_t byte()
    {
        if (rest_.empty())
            return 0;
        const std::uint8_t value = rest_.front();
        rest_ = rest_.subspan(1);
        return value;
    }

    int number()
    {
        const int low = byte();
        return low | byte() << 8;
    }

    void skip(std::size_t count) { rest_ = rest_.subspan(std::min(count, rest_.size())); }

    void skip_sub_blocks()
    {
        while (const std::uint8_t length = byte())
            skip(length);
    }

private:
    std::span<const std::uint8_t> rest_;
};

namespace block {
constexpr std::uint8_t image = 0x2C;
constexpr std::uint8_t extension = 0x21;
constexpr std::uint8_t graphic_control = 0xF9;
} // namespace block

constexpr std::uint8_t has_color_table = 0x80;

void skip_color_table(Reader& gif, std::uint8_t flags)
{
    if ((flags & has_color_table) != 0)
        gif.skip(std::size_t{3} << ((flags & 7) + 1));
}

/// Follows the decoder through the codes of one frame, and counts a step for each pixel that their
/// strings yield, and for each code that yields none. False once the steps go past `most_steps`.
bool yields_at_most(Reader& gif, std::uint64_t most_steps)
{
    constexpr int largest_code_size = 12;
    constexpr int codes_in_all = 8192; // The decoder gives up on a frame that would make more.
    const int root_size = gif.byte();
    if (root_size > largest_code_size)
        return true; // The decoder refuses the frame at once.

    const int clear = 1 << root_size;
    std::array<std::uint32_t, codes_in_all + 1> lengths{};
    std::fill_n(lengths.begin(), clear, 1);

    int code_size = root_size + 1;
    int next = clear + 2;
    int previous = -1;
    bool has_cleared = false;
    std::uint32_t bits = 0;
    int bit_count = 0;
    int block_left = 0;
    std::uint64_t steps = 0;
    while (steps <= most_steps) {
        if (bit_count < code_size) {
            if (block_left == 0 && (block_left = gif.byte()) == 0)
                return true;
            --block_left;
            bits |= std::uint32_t{gif.byte()} << bit_count;
            bit_count += 8;
            continue;
        }
        const int code = static_cast<int>(bits & ((1U << code_size) - 1));
        bits >>= code_size;
        bit_count -= code_size;

        if (code == clear) {
            code_size = root_size + 1;
            next = clear + 2;
            previous = -1;
            has_cleared = true;
            ++steps;
            continue;
        }
        const bool is_known = code < next || (code == next && previous >= 0);
        if (code == clear + 1 || !has_cleared || !is_known)
            return true; // The frame's end, or one that the decoder refuses.
        if (previous >= 0) {
            lengths[next] = lengths[previous] + 1;
            if (++next > codes_in_all)
                return true;
        }
        steps += lengths[code];
        if ((next & ((1 << code_size) - 1)) == 0 && next < 1 << largest_code_size)
            ++code_size;
        previous = code;
    }
    return false;
}

} // namespace

bool is_safe_gif(std::span<const std::uint8_t> gif)
{
    // The signature and the screen's size come before its flags, and two more bytes after them.
    constexpr std::size_t flags_offset = 10;
    constexpr std::size_t header_size = 13;
    // A clear code for every other pixel, as an encoder that does not compress writes, and some
    // codes more than the largest table has.
    constexpr std::uint64_t spare_steps = 8192;

    Reader reader(gif);
    reader.skip(flags_offset);
    const std::uint8_t flags = reader.byte();
    reader.skip(header_size - flags_offset - 1);
    skip_color_table(reader, flags);

    for (;;) {
        const std::uint8_t kind = reader.byte();
        if (kind == block::image) {
            reader.skip(4); // Where the frame lies.
            const int width = reader.number();
            const int height = reader.number();
            skip_color_table(reader, reader.byte());
            const std::uint64_t pixels = std::uint64_t{1} * width * height;
            return yields_at_most(reader, 2 * pixels + spare_steps);
        }
        if (kind != block::extension)
            return true; // The end of the file, or a block that the decoder refuses.

        if (reader.byte() == block::graphic_control) {
            constexpr std::size_t control_size = 4;
            const std::uint8_t size = reader.byte();
            reader.skip(size);
            if (size != control_size)
                continue; // The decoder reads on from there.
        }
        reader.skip_sub_blocks();
    }
}

} // namespace platform
