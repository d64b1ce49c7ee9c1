#include "platform/windows/screen.h"

#include "platform/device/device.h"
#include "platform/windows/internal/system_state.h"
#include "platform/windows/message_loop.h"

#include <algorithm>

namespace platform {
namespace {

Presence wanted_presence()
{
    if (system_state().has_something_to_show())
        return Presence::Shown;
    return minimized_window() != no_window ? Presence::Iconic : Presence::Hidden;
}

/// The desktop keeps 8 bytes for each pixel of the icon.
Bitmap fitted_icon(const Bitmap& icon)
{
    constexpr int largest_side = 256;
    const Size size = icon.size();
    const int side = std::max(size.width, size.height);
    if (side <= largest_side)
        return icon;

    Bitmap smaller({std::max(size.width * largest_side / side, 1),
                    std::max(size.height * largest_side / side, 1)});
    StretchBlt(DeviceContext(smaller), smaller.bounds(), icon, icon.bounds());
    return smaller;
}

void show_whole_screen()
{
    const Bitmap seen = screenshot();
    system_state().display->draw(seen, seen.bounds());
}

} // namespace

void connect_to_desktop()
{
    SystemState& state = system_state();
    if (state.display || device().display == DisplayKind::None)
        return;
    state.display = std::make_unique<Display>(state.title, state.frame.pixels().size(),
                                              [] { when_idle(restore_minimized_windows); });
    state.display->set_icon(state.icon);
    state.display->set_cursor(state.cursor);
    show_whole_screen();
}

void present_frame()
{
    SystemState& state = system_state();
    const std::vector<Rect> changes = state.frame.take_changes();
    if (state.has_something_to_show())
        connect_to_desktop();
    if (!state.display)
        return;

    if (state.is_screen_on) {
        for (const Rect& area : changes)
            state.display->draw(state.frame.pixels(), area);
    }
    state.display->set_presence(wanted_presence(), std::exchange(state.wants_attention, false));
}

void SetCursor(SystemCursor cursor)
{
    SystemState& state = system_state();
    if (std::exchange(state.cursor, cursor) != cursor && state.display)
        state.display->set_cursor(cursor);
}

SystemCursor GetCursor()
{
    return system_state().cursor;
}

void set_screen_power(bool on)
{
    if (std::exchange(system_state().is_screen_on, on) != on && system_state().display)
        show_whole_screen();
}

bool is_screen_on()
{
    return system_state().is_screen_on;
}

void SystemIdleTimerReset()
{
    if (system_state().display)
        system_state().display->keep_awake();
}

Bitmap screenshot()
{
    Bitmap seen = system_state().frame.pixels();
    if (!is_screen_on())
        FillRect(DeviceContext(seen), seen.bounds(), black);
    return seen;
}

void set_screen_icon(const Bitmap& icon)
{
    system_state().icon = fitted_icon(icon);
    if (system_state().display)
        system_state().display->set_icon(system_state().icon);
}

} // namespace platform
