/*
 * Bounds the memory that pictures take, one by one through Bitmap::can_have() and together through
 * PixelBudget, whose count grows with take() and shrinks with give_back().
 */
#include "platform/drawing/bitmap.h"

#include "platform/device/device.h"

#include <algorithm>
#include <utility>

namespace platform {

bool Bitmap::can_have(Size size)
{
    constexpr int longest_side = 10000;
    constexpr int most_pixels = 4096 * 4096;
    // The sides are checked first, so the product is at most 100,000,000 and fits an int. 10000 by
    // 1677 passes, 10000 by 1678 does not.
    return !size.is_empty() && size.width <= longest_side && size.height <= longest_side &&
           size.width * size.height <= most_pixels;
}

Bitmap::Bitmap(Size size)
{
    if (!can_have(size))
        return;
    size_ = size;
    // start() reads size_.width, so size_ must be set first.
    pixels_.resize(start(size.height));
}

PixelBudget::PixelBudget(std::size_t bytes, std::string owner)
    : bytes_(bytes)
    , owner_(std::move(owner))
{}

bool PixelBudget::take(std::size_t bytes)
{
    // Subtracting avoids the overflow that held_ + bytes could bring; held_ never exceeds bytes_.
    if (bytes <= bytes_ - held_) {
        held_ += bytes;
        return true;
    }
    if (!std::exchange(has_run_out_, true)) {
        constexpr std::size_t mebibyte = 1 << 20;
        const std::string amount = bytes_ % mebibyte == 0
                                       ? std::to_string(bytes_ / mebibyte) + " MiB"
                                       : std::to_string(bytes_) + " bytes";
        report(owner_ + ": pictures that would take more than " + amount +
               " in all are not loaded");
    }
    return false;
}

void PixelBudget::give_back(std::size_t bytes)
{
    held_ -= std::min(bytes, held_);
}

namespace {

std::size_t bytes_of(Size size, std::size_t bytes_per_pixel)
{
    return bytes_per_pixel * static_cast<std::size_t>(size.width) *
           static_cast<std::size_t>(size.height);
}

} // namespace

bool PixelBudget::take(Size size, std::size_t bytes_per_pixel)
{
    return Bitmap::can_have(size) && take(bytes_of(size, bytes_per_pixel));
}

void PixelBudget::give_back(Size size, std::size_t bytes_per_pixel)
{
    // take() refuses such a size, so there is nothing to return.
    if (Bitmap::can_have(size))
        give_back(bytes_of(size, bytes_per_pixel));
}

} // namespace platform
