#include "platform/windows/screen.h"

#include "platform/device/device.h"
#include "platform/windows/internal/session.h"
#include "platform/windows/message_loop.h"

namespace platform {
namespace {

Presence wanted_presence()
{
    if (session().has_something_to_show())
        return Presence::Shown;
    return minimized_window() != no_window ? Presence::Iconic : Presence::Hidden;
}

void show_whole_screen()
{
    const Bitmap seen = screenshot();
    session().display->draw(seen, seen.bounds());
}

} // namespace

void connect_to_desktop()
{
    Session& state = session();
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
    Session& state = session();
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

SystemCursor SetCursor(SystemCursor cursor)
{
    const SystemCursor before = std::exchange(session().cursor, cursor);
    if (session().display && cursor != before)
        session().display->set_cursor(cursor);
    return before;
}

SystemCursor GetCursor()
{
    return session().cursor;
}

void set_screen_power(bool on)
{
    if (std::exchange(session().is_screen_on, on) != on && session().display)
        show_whole_screen();
}

bool is_screen_on()
{
    return session().is_screen_on;
}

void SystemIdleTimerReset()
{
    if (session().display)
        session().display->keep_awake();
}

Bitmap screenshot()
{
    Bitmap seen = session().frame.pixels();
    if (!is_screen_on())
        FillRect(DeviceContext(seen), seen.bounds(), black);
    return seen;
}

void set_screen_icon(const Bitmap& icon)
{
    session().icon = icon;
    if (session().display)
        session().display->set_icon(icon);
}

} // namespace platform
