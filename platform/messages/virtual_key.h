#pragma once

namespace platform {

/// The keys of the keypad. Letters and digits have the values of their capital ASCII characters.
enum class VirtualKey {
    Unknown = 0,
    Backspace = 0x08,
    Tab = 0x09,
    Return = 0x0D,
    Shift = 0x10,
    Control = 0x11,
    Alt = 0x12,
    Escape = 0x1B, ///< Also the Smartphone's Back key.
    Space = 0x20,
    PageUp = 0x21,
    PageDown = 0x22,
    End = 0x23,
    Home = 0x24,
    Left = 0x25,
    Up = 0x26,
    Right = 0x27,
    Down = 0x28,
    Insert = 0x2D,
    Delete = 0x2E,
    Digit0 = '0',
    Digit9 = '9',
    A = 'A',
    Z = 'Z',
    Apps = 0x5D,
    SoftLeft = 0x70,
    SoftRight = 0x71,
};

/// The key that bears an ASCII letter, a digit or the space; Unknown for any other character.
[[nodiscard]] constexpr VirtualKey key_for(char32_t character)
{
    if (character >= 'a' && character <= 'z')
        character -= 'a' - 'A';
    const bool has_key = (character >= 'A' && character <= 'Z') ||
                         (character >= '0' && character <= '9') || character == ' ';
    return has_key ? static_cast<VirtualKey>(character) : VirtualKey::Unknown;
}

} // namespace platform
