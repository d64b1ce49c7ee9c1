#pragma once

#include "platform/text/unicode.h"

#include <string>

namespace test {

/// The text in UTF-16, in the byte order of `low`: 0 for little-endian, 1 for big-endian.
inline std::string utf16(std::string_view text, int low)
{
    std::string bytes;
    for (const char16_t unit : platform::from_utf8(text)) {
        const char pair[2] = {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
        bytes += pair[low];
        bytes += pair[1 - low];
    }
    return bytes;
}

} // namespace test
