#pragma once

#include "platform/messages/message.h"

#include <string_view>

namespace platform {

struct Modifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
};

// What windows ask, on the window system's thread.

/// Whether Shift, Control or Alt was down at the input message that is being handled.
[[nodiscard]] bool GetKeyState(VirtualKey modifier);

/// For use while handling LButtonDown: waits until the stylus is lifted or moved (false), or has
/// been held still for a while (true). After true, no LButtonUp follows.
[[nodiscard]] bool SHRecognizeGesture();

// What the user does. Any thread may call; points are on the screen. The input is only queued: a
// message loop, or run_until_idle, deals with it.

enum class Press {
    Timed,     ///< Timing tells whether it is a tap, the second of a double tap, or tap-and-hold.
    Tap,       ///< Never the second of a double tap.
    SecondTap, ///< The second of a double tap, however late it comes.
    Hold,      ///< Tap-and-hold, however soon it is lifted.
};

void stylus_down(Point point, Press press = Press::Timed);
void stylus_move(Point point);
void stylus_up(Point point);
void key_down(VirtualKey key, char16_t character = 0, Modifiers modifiers = {});
void key_up(VirtualKey key, Modifiers modifiers = {});

void tap(Point point);
void double_tap(Point point);
void hold(Point point);
void drag(Point from, Point to);

/// Down and up, with the character that the key has when it is Return, Space, Tab and the like.
void press_key(VirtualKey key, Modifiers modifiers = {});

/// Each character with its key, if it has one.
void type_text(std::u16string_view text);

} // namespace platform
