/*
 * Makes 32-bit pixels of inflated PNG scanlines. prepare_output sets size_ and channels_, from
 * which all later sizes are worked out, and takes both the scanlines and the pixels from the
 * budget. end_output returns the share of the scanlines, then lets each pass undo its row filters
 * in place and spread its pixels over the bitmap. The passes consume one span in turn, so they
 * have to run in stored order.
 */
#include "ui/graphics/decoders/raw_png_decoder.h"

#include "ui/graphics/decoders/raster.h"

#include <algorithm>
#include <cstdlib>

namespace skinner {
namespace {

struct PixelFormat {
    PngColorType color_type;
    unsigned bit_depth;
    unsigned channels;
};

constexpr std::array formats{
    PixelFormat{PngColorType::Grey, 1, 1},      PixelFormat{PngColorType::Grey, 8, 1},
    PixelFormat{PngColorType::Rgb, 8, 3},       PixelFormat{PngColorType::Rgb, 16, 3},
    PixelFormat{PngColorType::Palette, 4, 1},   PixelFormat{PngColorType::Palette, 8, 1},
    PixelFormat{PngColorType::GreyAlpha, 8, 2}, PixelFormat{PngColorType::Rgba, 8, 4},
};

// The order matters: a scanline's first byte is cast to this type.
enum class Filter : std::uint8_t { None, Sub, Up, Average, Paeth };

// Picks the neighbour nearest to left + up - upper_left. For 10, 20 and 12 the estimate is 18 and
// the errors are 8, 2 and 6, so it is 20. Ties go to left, then to up, as the format demands.
int paeth(int left, int up, int upper_left)
{
    const int estimate = left + up - upper_left;
    const auto error = [estimate](int value) { return std::abs(estimate - value); };
    if (error(left) <= error(up) && error(left) <= error(upper_left))
        return left;
    return error(up) <= error(upper_left) ? up : upper_left;
}

/// `above` is empty for the first row. An unknown filter leaves the row as it is.
void png_unfilter_row(std::span<std::uint8_t> row, std::span<const std::uint8_t> above,
                      std::size_t pixel_bytes, Filter filter)
{
    // Works from left to right in place, since the left neighbour must already be unfiltered. Sums
    // wrap at 256, so 250 + 10 is stored as 4.
    const auto add = [&](auto prediction) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            const bool has_left = i >= pixel_bytes;
            row[i] += prediction(has_left ? row[i - pixel_bytes] : 0, above.empty() ? 0 : above[i],
                                 has_left && !above.empty() ? above[i - pixel_bytes] : 0);
        }
    };
    switch (filter) {
    case Filter::None:
        break;
    case Filter::Sub:
        add([](int left, int, int) { return left; });
        break;
    case Filter::Up:
        add([](int, int up, int) { return up; });
        break;
    case Filter::Average:
        // The sum is made in int, so it keeps its ninth bit before halving.
        add([](int left, int up, int) { return (left + up) / 2; });
        break;
    case Filter::Paeth:
        add(paeth);
        break;
    }
}

platform::Pixel palette_pixel(const PngInfo& info, unsigned index)
{
    // A picture may use an index that its palette lacks. Such a pixel is zero.
    if (index >= info.palette.size())
        return 0;
    const bool has_alpha = index < info.palette_alphas.size();
    return info.palette[index].pixel(has_alpha ? info.palette_alphas[index] : platform::opaque);
}

std::uint8_t to_byte(unsigned sample, unsigned bit_depth)
{
    // One bit becomes 0 or 255, and 16 bits keep their high byte: 0xABCD gives 0xAB.
    return bit_depth == 1 ? sample * 0xFF : sample >> (bit_depth - 8);
}

} // namespace

std::size_t LumoRawPngDecoder::prepare_output()
{
    output_ = {};
    size_ = {static_cast<int>(info().width), static_cast<int>(info().height)};
    const auto* format = std::ranges::find_if(formats, [this](const PixelFormat& known) {
        return known.color_type == info().color_type && known.bit_depth == info().bit_depth;
    });
    if (format == formats.end() || !platform::Bitmap::can_have(size_))
        return 0;

    channels_ = format->channels;
    // The scanlines are all there before the first pixel is made.
    if (!budget_.take(scanline_bytes()))
        return 0;
    // Both shares are taken or neither, because end_output is not called after a 0.
    if (!budget_.take(size_)) {
        budget_.give_back(scanline_bytes());
        return 0;
    }
    return scanline_bytes();
}

void LumoRawPngDecoder::end_output(std::span<std::uint8_t> scanlines)
{
    // The scanlines go as this returns.
    budget_.give_back(scanline_bytes());
    if (scanlines.size() < scanline_bytes() && !may_be_incomplete(size_)) {
        // No bitmap is made, so its share goes back as well.
        budget_.give_back(size_);
        return;
    }

    output_ = platform::Bitmap(size_);
    for (const Pass& pass : passes())
        output_pass(pass, scanlines);
}

std::span<const LumoRawPngDecoder::Pass> LumoRawPngDecoder::passes() const
{
    static constexpr std::array plain{Pass{{0, 0}, {1, 1}}};
    static constexpr std::array adam7{
        Pass{{0, 0}, {8, 8}}, Pass{{4, 0}, {8, 8}}, Pass{{0, 4}, {4, 8}}, Pass{{2, 0}, {4, 4}},
        Pass{{0, 2}, {2, 4}}, Pass{{1, 0}, {2, 2}}, Pass{{0, 1}, {1, 2}},
    };
    if (info().interlaced)
        return adam7;
    return plain;
}

Size LumoRawPngDecoder::size_of(const Pass& pass) const
{
    // Rounds up: with a start of 4 and a step of 8, a width of 5 gives one column and a width of 4
    // none.
    const Size size{(size_.width - pass.start.x + pass.step.x - 1) / pass.step.x,
                    (size_.height - pass.start.y + pass.step.y - 1) / pass.step.y};
    // A pass without columns stores no rows either. Keeping its height would count a filter byte
    // for each.
    return size.is_empty() ? Size{} : size;
}

std::size_t LumoRawPngDecoder::bytes_for(int pixels) const
{
    // Rows end on whole bytes, so 10 pixels of one bit take 2.
    return (pixels * channels_ * info().bit_depth + 7) / 8;
}

std::size_t LumoRawPngDecoder::scanline_bytes() const
{
    std::size_t bytes = 0;
    for (const Pass& pass : passes()) {
        const Size size = size_of(pass);
        bytes += (sizeof(Filter) + bytes_for(size.width)) * size.height;
    }
    return bytes;
}

void LumoRawPngDecoder::output_pass(const Pass& pass, std::span<std::uint8_t>& scanlines)
{
    const Size size = size_of(pass);
    // Empty again for each pass, whose first row has no row above it.
    std::span<const std::uint8_t> above;
    for (int y = 0; y < size.height && !scanlines.empty(); ++y) {
        const auto filter = static_cast<Filter>(scanlines.front());
        const auto row =
            scanlines.subspan(1, std::min(bytes_for(size.width), scanlines.size() - 1));
        scanlines = scanlines.subspan(1 + row.size());
        png_unfilter_row(row, above, bytes_for(1), filter);
        above = row;

        const auto target = output_.row(pass.start.y + y * pass.step.y);
        // Stops at the first pixel whose bytes are not all there.
        for (int x = 0; x < size.width && bytes_for(x + 1) <= row.size(); ++x)
            target[pass.start.x + x * pass.step.x] = pixel_at(row, x);
    }
}

platform::Pixel LumoRawPngDecoder::pixel_at(std::span<const std::uint8_t> row, std::size_t x) const
{
    const unsigned depth = info().bit_depth;
    const auto sample = [&](unsigned channel) {
        return packed_sample(row, x * channels_ + channel, depth);
    };
    if (info().color_type == PngColorType::Palette)
        return palette_pixel(info(), sample(0));

    // The channel count tells the types apart: 1 is grey, 2 grey with alpha, 3 RGB and 4 RGBA.
    const bool is_grey = channels_ < 3;
    const bool has_alpha = channels_ % 2 == 0;
    const std::array rgb{sample(0), sample(is_grey ? 0 : 1), sample(is_grey ? 0 : 2)};
    const Color color{to_byte(rgb[0], depth), to_byte(rgb[1], depth), to_byte(rgb[2], depth)};
    if (has_alpha)
        return color.pixel(sample(channels_ - 1));
    // Compares the samples at full depth, so 16-bit colours that differ only in the low byte stay
    // distinct. Without a transparent colour the comparison is false.
    return color.pixel(info().transparent_samples == rgb ? 0 : platform::opaque);
}

} // namespace skinner
