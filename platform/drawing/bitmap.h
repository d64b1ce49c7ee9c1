#pragma once

#include "platform/drawing/color.h"
#include "platform/geometry.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace platform {

/// Pixels in memory, top row first, with no gap between rows. The screen has the same format.
class Bitmap {
public:
    /// Whether a bitmap of this size can be made: at least one pixel, at most 10000 a side and
    /// 64 MiB in all. Decoders ask before they believe a header.
    [[nodiscard]] static bool can_have(Size size);

    Bitmap() = default;

    /// All pixels are zero. A size that a bitmap cannot have gives an empty one.
    explicit Bitmap(Size size);

    bool operator==(const Bitmap&) const = default;

    [[nodiscard]] Size size() const { return is_empty() ? Size{} : size_; }
    [[nodiscard]] Rect bounds() const { return Rect::at({}, size()); }
    [[nodiscard]] bool is_empty() const { return pixels_.empty(); }

    [[nodiscard]] std::span<Pixel> pixels() { return pixels_; }
    [[nodiscard]] std::span<const Pixel> pixels() const { return pixels_; }

    /// The row, and the point, must lie within the bitmap.
    [[nodiscard]] std::span<Pixel> row(int y) { return pixels().subspan(start(y), size_.width); }
    [[nodiscard]] std::span<const Pixel> row(int y) const
    {
        return pixels().subspan(start(y), size_.width);
    }
    [[nodiscard]] Pixel& at(Point point) { return row(point.y)[point.x]; }
    [[nodiscard]] Pixel at(Point point) const { return row(point.y)[point.x]; }

private:
    [[nodiscard]] std::size_t start(int y) const
    {
        return static_cast<std::size_t>(y) * size_.width;
    }

    Size size_;
    std::vector<Pixel> pixels_;
};

/// The memory that a group of pictures may hold at once as they are decoded, with what the decoders
/// hold on the way. A decoder takes its share before it makes room, and gives up when it can't have
/// it; what is freed again is given back, so that what is held bounds the peak.
class PixelBudget {
public:
    /// `owner` names the pictures in the one line that says when they run out.
    PixelBudget(std::size_t bytes, std::string owner);

    /// Takes `bytes` if that many are left, and nothing otherwise.
    [[nodiscard]] bool take(std::size_t bytes);

    /// For a bitmap of `size` whose decoding holds `bytes_per_pixel` at once for each pixel, the
    /// bitmap included. False too for a size that a bitmap cannot have.
    [[nodiscard]] bool take(Size size, std::size_t bytes_per_pixel = sizeof(Pixel));

    /// For memory that was taken and has been freed: at most what is held.
    void give_back(std::size_t bytes);
    void give_back(Size size, std::size_t bytes_per_pixel = sizeof(Pixel));

    /// What has been taken and not given back.
    [[nodiscard]] std::size_t held() const { return held_; }

private:
    std::size_t bytes_;
    std::size_t held_ = 0;
    bool has_run_out_ = false;
    std::string owner_;
};

} // namespace platform
