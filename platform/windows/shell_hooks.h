#pragma once

#include "platform/messages/message.h"

#include <functional>
#include <string_view>

namespace platform {

/// What the window system asks of the shell that is built on top of it. Any may be left empty.
/// They are called on the window system's thread, and may do all that a window procedure may.
struct ShellHooks {
    /// Where a top-level window goes that is made without a rectangle.
    std::function<Rect()> work_area;

    /// A top-level window of the Normal layer was shown, hidden, minimised, enabled, disabled,
    /// activated, given a text or destroyed.
    std::function<void()> on_windows_changed;

    /// Sees each KeyDown, KeyUp and Composition before the focus window, if any. True swallows it.
    std::function<bool(const Message&)> on_key;

    /// Chooses the menu entry or button with this caption. False when there is none.
    std::function<bool(std::u16string_view caption)> choose;

    /// Whether the shell shows something that needs the desktop's window though no program's window
    /// is in front: a message box.
    std::function<bool()> needs_screen;
};

/// The hooks of the window system, which must exist, for the shell to fill in and to clear.
[[nodiscard]] ShellHooks& shell_hooks();

} // namespace platform
