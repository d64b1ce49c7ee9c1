#pragma once

#include "platform/display/display.h"
#include "platform/windows/internal/frame.h"
#include "platform/windows/internal/input_router.h"
#include "platform/windows/internal/timer_list.h"
#include "platform/windows/screen.h"
#include "platform/windows/shell_hooks.h"

namespace platform {

/// The state of the window system. Only its own thread touches it.
struct SystemState {
    explicit SystemState(std::u16string_view window_title);

    /// Whether a program's window, or a message box, is in front.
    [[nodiscard]] bool has_something_to_show() const;

    WindowTree windows;
    TimerList timers;
    Frame frame;
    InputRouter router;
    ShellHooks shell;

    WindowHandle foreground = no_window;
    WindowHandle focus = no_window;
    WindowHandle capture = no_window;

    std::u16string title;
    Bitmap icon;
    SystemCursor cursor = SystemCursor::Arrow;
    std::optional<MessageId> modal_end_message;
    bool is_screen_on = true;
    bool wants_attention = false;            ///< The desktop's window is to come to the front.
    std::optional<std::u16string> clipboard; ///< In use while there is no display.
    std::unique_ptr<Display> display; ///< Null until it is needed, and on a device without one.
};

[[nodiscard]] SystemState& system_state();

/// Brings the desktop's window up to date with the frame and with what there is to show.
void present_frame();

/// The frontmost window that could be active but is minimised, if any.
[[nodiscard]] WindowHandle minimized_window();

/// False when there are none.
bool restore_minimized_windows();

/// Takes activation, focus and capture from the windows that are no longer showing.
void leave_hidden_windows();

/// Tells the shell; given a window, only if that is of the kind which the shell follows.
void announce_change();
void announce_change(WindowHandle window);

} // namespace platform
