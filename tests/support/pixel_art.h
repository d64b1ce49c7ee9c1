#pragma once

#include "platform/drawing/bitmap.h"

#include <string>
#include <vector>

// Small pictures as text. Each character is the grey whose level is its code, but '#' is white and
// '.' is black.

namespace test {

using Art = std::vector<std::string>;

inline platform::Bitmap bitmap_of(const Art& art)
{
    platform::Bitmap bitmap({static_cast<int>(art.front().size()), static_cast<int>(art.size())});
    auto pixel = bitmap.pixels().begin();
    for (const std::string& row : art) {
        for (const char character : row) {
            const std::uint8_t level = character == '#' ? 255 : character == '.' ? 0 : character;
            *pixel++ = platform::Color{level, level, level}.pixel();
        }
    }
    return bitmap;
}

inline Art art_of(const platform::Bitmap& bitmap)
{
    Art art(bitmap.size().height);
    for (int y = 0; y < bitmap.size().height; ++y) {
        for (const platform::Pixel pixel : bitmap.row(y)) {
            const std::uint8_t level = platform::Color::rgb(pixel).blue;
            art[y] += level == 255 ? '#' : level == 0 ? '.' : static_cast<char>(level);
        }
    }
    return art;
}

/// The smallest rectangle around all that is not black.
inline platform::Rect ink_of(const platform::Bitmap& bitmap)
{
    platform::Rect ink;
    for (platform::Point point; point.y < bitmap.size().height; ++point.y) {
        for (point.x = 0; point.x < bitmap.size().width; ++point.x) {
            if (platform::Color::rgb(bitmap.at(point)) != platform::black)
                ink = ink.united(platform::Rect::at(point, {1, 1}));
        }
    }
    return ink;
}

} // namespace test
