/*
 * Passes a program's requests on to the shell or to the window system; those that need a shell do
 * nothing without one.
 */
#include "platform/shell/shell_calls.h"

#include "platform/shell/shell.h"
#include "platform/shell/work_area.h"

namespace platform {

void SHDoneButton(WindowHandle window, bool show)
{
    if (Shell* shell = Shell::current())
        shell->title_bar().show_ok_for(window, show);
}

void SHNavigateBack()
{
    MinimizeWindow(GetForegroundWindow());
}

void SHSendBackToFocusWindow(const Message& hot_key)
{
    // Whatever is not HotKeyDown counts as the release. Only the press carries '\b', as a typed
    // Backspace would.
    const bool is_down = hot_key.id == MessageId::HotKeyDown;
    PostMessage({.window = GetFocus(),
                 .id = is_down ? MessageId::KeyDown : MessageId::KeyUp,
                 .key = VirtualKey::Backspace,
                 .character = is_down ? u'\b' : u'\0'});
}

void SHSipPreference(bool up)
{
    if (Shell* shell = Shell::current())
        shell->set_input_panel_up(up);
}

InputPanel SHSipInfo()
{
    const Shell* shell = Shell::current();
    // The work area is reported whether the panel is up or not.
    return {.is_up = shell && shell->is_input_panel_up(), .visible_desktop = work_area()};
}

} // namespace platform
