#pragma once

#include "platform/messages/virtual_key.h"

namespace skinner {

// clang-format off
enum class KeyCode {
    None,
    Shift, Control, Alt,
    Left, Right, Up, Down,
    Escape, Return, Space, Backspace, Delete, Insert, Home, End, PageDown, PageUp, Tab, Apps,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
};
// clang-format on

/// `None` for a key that controls have no use for.
[[nodiscard]] KeyCode key_from_virtual_key(platform::VirtualKey key);
[[nodiscard]] platform::VirtualKey virtual_key_of(KeyCode key);

/// The key that activates buttons and items.
[[nodiscard]] constexpr KeyCode action_key()
{
    return KeyCode::Return;
}

/// Whether `key` is Shift, Control or Alt, and is held.
[[nodiscard]] bool modifier_down(KeyCode key);

} // namespace skinner
