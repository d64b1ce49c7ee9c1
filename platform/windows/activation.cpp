/*
 * Decides which window is active, has the focus and has the mouse capture, and tells the windows
 * when that changes. The three handles live in the system state. Each is changed before the
 * messages go out, so a handler sees the new value and may change it again; after a message the
 * code therefore looks at the state anew. Hiding or minimizing ends in `leave_hidden_windows`,
 * which moves all three off windows that no longer show.
 */
#include "platform/windows/internal/system_state.h"

namespace platform {
namespace {

/// The frontmost visible window that can be active and is showing, or is not.
WindowHandle frontmost_program_window(bool showing)
{
    const WindowTree& windows = system_state().windows;
    for (const WindowHandle window : EnumWindows()) {
        if (windows.can_be_active(window) && windows.is_visible(window) &&
            windows.is_showing(window) == showing)
            return window;
    }
    return no_window;
}

void invalidate_family(WindowHandle window)
{
    InvalidateRect(window);
    for (const WindowHandle dependent : system_state().windows.dependents_of(window))
        invalidate_family(dependent);
}

void move_focus(WindowHandle window)
{
    const WindowHandle before = std::exchange(system_state().focus, window);
    if (before == window)
        return;
    SendMessage({.window = before, .id = MessageId::KillFocus, .other = window});
    // The handler of KillFocus may have moved the focus on. `window` then isn't told that it has a
    // focus it already lost.
    if (GetFocus() == window)
        SendMessage({.window = window, .id = MessageId::SetFocus, .other = before});
}

// Any message may make yet another window active, and the latest wish then holds.
void activate(WindowHandle window)
{
    const WindowHandle before = std::exchange(system_state().foreground, window);
    if (before == window)
        return;
    // A drag in the window being left must end, or its mouse input would go on after the switch.
    if (system_state().windows.is_within(GetCapture(), before))
        ReleaseCapture();
    SendMessage({.window = before, .id = MessageId::Deactivate, .other = window});
    // If A's Deactivate handler activates C while B is being activated, the nested call completes
    // the move to C, and B gets no Activate here.
    if (GetForegroundWindow() == window)
        SendMessage({.window = window, .id = MessageId::Activate, .other = before});
    // The Activate handler may already have put the focus on a control inside the window, which is
    // then kept.
    if (GetForegroundWindow() == window && !system_state().windows.is_within(GetFocus(), window))
        move_focus(window);
}

} // namespace

void SetForegroundWindow(WindowHandle window)
{
    WindowTree& windows = system_state().windows;
    window = windows.top_level_of(window);
    if (!windows.is_visible(window))
        return;
    // Such a window comes to the front without taking activation or focus from the present one.
    if (!windows.can_be_active(window)) {
        windows.raise(window);
        invalidate_family(window);
        return;
    }

    // Set ahead of the test below, so that it also happens for a window already in the foreground.
    system_state().wants_attention = true;
    if (window == GetForegroundWindow())
        return;
    const WindowHandle root = windows.root_of(window);
    // The minimized flag is kept on the root, so asking for a dialog also restores the window that
    // owns it.
    windows.find(root)->is_minimized = false;
    windows.raise(root);
    // After the root, so that the window asked for ends up above it.
    windows.raise(window);
    invalidate_family(root);
    activate(window);
    announce_change();
}

WindowHandle GetForegroundWindow()
{
    return system_state().foreground;
}

void MinimizeWindow(WindowHandle window)
{
    // A window that is hidden or already minimized needs no change and no announcement.
    if (!system_state().windows.is_showing(window))
        return;
    const WindowHandle root = system_state().windows.root_of(window);
    invalidate_family(root);
    system_state().windows.find(root)->is_minimized = true;
    // Needs the flag set above, by which it finds that the active window, focus or capture may
    // have to move.
    leave_hidden_windows();
    announce_change();
}

WindowHandle minimized_window()
{
    return frontmost_program_window(false);
}

bool restore_minimized_windows()
{
    // Looked up before the call, which changes the answer. One window is restored for each call,
    // the frontmost.
    const WindowHandle window = minimized_window();
    SetForegroundWindow(window);
    return window != no_window;
}

void SetFocus(WindowHandle window)
{
    // A request from outside the active window is dropped, not remembered.
    if (system_state().windows.is_within(window, GetForegroundWindow()))
        move_focus(window);
}

WindowHandle GetFocus()
{
    return system_state().focus;
}

void SetCapture(WindowHandle window)
{
    // `no_window` must pass, as it is how `ReleaseCapture` lets go.
    if (window != no_window && !IsWindow(window))
        return;
    const WindowHandle before = std::exchange(system_state().capture, window);
    if (before != window)
        SendMessage({.window = before, .id = MessageId::CaptureChanged, .other = window});
}

void ReleaseCapture()
{
    SetCapture(no_window);
}

WindowHandle GetCapture()
{
    return system_state().capture;
}

void leave_hidden_windows()
{
    const WindowTree& windows = system_state().windows;
    if (!windows.is_showing(GetCapture()))
        ReleaseCapture();
    if (!windows.is_showing(GetForegroundWindow()))
        activate(frontmost_program_window(true));
    // Last, because the focus goes to the foreground window just chosen. With none left to
    // activate, that is `no_window`.
    if (!windows.is_showing(GetFocus()))
        move_focus(GetForegroundWindow());
}

void announce_change()
{
    if (const auto on_windows_changed = shell_hooks().on_windows_changed)
        on_windows_changed();
}

void announce_change(WindowHandle window)
{
    if (system_state().windows.can_be_active(window))
        announce_change();
}

} // namespace platform
