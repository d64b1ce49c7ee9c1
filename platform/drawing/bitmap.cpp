#include "platform/drawing/bitmap.h"

namespace platform {

bool Bitmap::can_have(Size size)
{
    constexpr int longest_side = 10000;
    constexpr int most_pixels = 4096 * 4096;
    return !size.is_empty() && size.width <= longest_side && size.height <= longest_side &&
           size.width * size.height <= most_pixels;
}

Bitmap::Bitmap(Size size)
{
    if (!can_have(size))
        return;
    size_ = size;
    pixels_.resize(start(size.height));
}

} // namespace platform
