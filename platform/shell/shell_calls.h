#pragma once

#include "platform/messages/message.h"

// What a program may ask of the shell, on the window system's thread. Without a shell, there is no
// OK button and the input panel stays down.

namespace platform {

/// The Command that the title bar's OK button sends.
inline constexpr int ok_command = 1;

/// Whether the title bar of a Pocket PC shows OK, in place of its close button, for `window`.
void SHDoneButton(WindowHandle window, bool show);

/// Leaves the program in front, which keeps running, for whatever was in use before.
void SHNavigateBack();

/// Hands the Back key's HotKeyDown or HotKeyUp to the focus window as the Backspace key.
void SHSendBackToFocusWindow(const Message& hot_key);

/// The desktop's keyboard stands in for the input panel, so it covers nothing even when it is up.
struct InputPanel {
    bool is_up = false;
    Rect visible_desktop; ///< What it leaves of the work area.
};

void SHSipPreference(bool up);
[[nodiscard]] InputPanel SHSipInfo();

} // namespace platform
