#pragma once

#include "platform/display/system_cursor.h"
#include "platform/drawing/bitmap.h"

// These calls need a WindowSystem and belong to its thread. The screen's size is device().screen.

namespace platform {

/// Takes effect at once, even if no message loop runs.
void SetCursor(SystemCursor cursor);
[[nodiscard]] SystemCursor GetCursor();

/// A screen that is off is black. Windows still paint and get input, and a press turns it on.
void set_screen_power(bool on);
[[nodiscard]] bool is_screen_on();

/// Tells the desktop that the device is in use, so that it does not go to sleep.
void SystemIdleTimerReset();

/// What the user sees: the frame as last painted, or black.
[[nodiscard]] Bitmap screenshot();

/// Makes sure that there is a desktop to show the screen on, or ends the process with one line.
/// Showing the first window does so too.
void connect_to_desktop();

/// What decoding the icon of the desktop's window may take: a picture of 1024 x 1024 pixels in any
/// format, larger than any icon that a desktop shows.
inline constexpr std::size_t icon_budget_bytes = std::size_t{20} << 20;

/// The icon of the desktop's window; its alpha counts. Window managers show icons of a few hundred
/// pixels at most, so one that is larger is made smaller.
void set_screen_icon(const Bitmap& icon);

} // namespace platform
