#pragma once

#include "platform/drawing/bitmap.h"
#include "ui/geometry.h"
#include "ui/graphics/decoders/generic_png_decoder.h"

namespace skinner {

/// Makes 32-bit pixels of these PNG types, interlaced or not: grey of 1 or 8 bits, RGB of 8 or 16,
/// palette of 4 or 8, and grey with alpha and RGBA of 8.
class LumoRawPngDecoder final : public LumoGenericPngDecoder {
public:
    /// Its scanlines and its pixels are taken from `budget`.
    explicit LumoRawPngDecoder(platform::PixelBudget& budget)
        : budget_(budget)
    {}

    /// Empty for another type, for a size that a bitmap cannot have or that the budget can't
    /// afford, and for a large picture whose stream breaks off. In a small one, the pixels after
    /// the break are zero.
    [[nodiscard]] platform::Bitmap take_output() { return std::move(output_); }

private:
    /// The pixels at `start` and every `step` from there, which are stored as a picture of their
    /// own.
    struct Pass {
        Point start;
        Point step;
    };

    std::size_t prepare_output() override;
    void end_output(std::span<std::uint8_t> scanlines) override;

    [[nodiscard]] std::span<const Pass> passes() const;
    [[nodiscard]] Size size_of(const Pass& pass) const;
    [[nodiscard]] std::size_t bytes_for(int pixels) const;
    [[nodiscard]] std::size_t scanline_bytes() const;
    void output_pass(const Pass& pass, std::span<std::uint8_t>& scanlines);
    [[nodiscard]] platform::Pixel pixel_at(std::span<const std::uint8_t> row, std::size_t x) const;

    platform::PixelBudget& budget_;
    Size size_;
    unsigned channels_ = 0;
    platform::Bitmap output_;
};

} // namespace skinner
