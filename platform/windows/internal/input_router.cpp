/*
 * Decides which window, if any, hears of an input. Keys go to the window with the focus, and the
 * stylus to the one with the capture or else the one under the point. The last press is remembered
 * with its time and its point on the screen; double clicks and holds are told from it, so
 * recognize_hold speaks of the press that was routed last.
 */
#include "platform/windows/internal/input_router.h"

#include "platform/windows/internal/system_state.h"

#include <cstdlib>

namespace platform {
namespace {

constexpr std::chrono::milliseconds double_tap_time{400};
constexpr std::chrono::milliseconds hold_time{500};

bool is_near(Point a, Point b)
{
    // The limit is inclusive on each axis: from (100, 100), the point (106, 94) is near and (107,
    // 100) is not.
    constexpr int tremble = 6;
    return std::abs(a.x - b.x) <= tremble && std::abs(a.y - b.y) <= tremble;
}

/// Any press lights the screen, since it may go to a window that knows nothing of power saving.
/// True if the press is used up by bringing minimised windows back.
bool wake_device()
{
    set_screen_power(true);
    return !system_state().has_something_to_show() && restore_minimized_windows();
}

} // namespace

std::optional<Message> InputRouter::route(const Input& input)
{
    // Set before anything else, so that GetKeyState is already right for a hook that runs during
    // the routing.
    modifiers_ = input.modifiers;
    switch (input.message.id) {
    case MessageId::KeyDown:
    case MessageId::KeyUp:
    case MessageId::Composition:
        return route_key(input.message);
    default:
        return route_stylus(input);
    }
}

std::optional<Message> InputRouter::route_key(Message message)
{
    // The key that woke the device does nothing else, however long it is held.
    if (ignored_key_ == message.key) {
        if (message.id == MessageId::KeyUp)
            ignored_key_.reset();
        return std::nullopt;
    }
    if (message.id == MessageId::KeyDown && wake_device()) {
        ignored_key_ = message.key;
        return std::nullopt;
    }
    // The shell hears of a key before the focused window does, and uses it up by returning true.
    if (const auto on_key = shell_hooks().on_key; on_key && on_key(message))
        return std::nullopt;
    if (system_state().windows.takes_input(GetFocus()))
        message.window = GetFocus();
    return message;
}

std::optional<Message> InputRouter::route_stylus(const Input& input)
{
    Message message = input.message;
    const bool is_press = message.id == MessageId::LButtonDown;
    if (is_press)
        ignores_lift_ = wake_device();
    if (ignores_lift_ && message.id != MessageId::MouseMove) {
        // A press that is used up leaves the flag set for its lift, and the lift clears it. Moves
        // in between still go through.
        ignores_lift_ = is_press;
        return std::nullopt;
    }

    const WindowTree& windows = system_state().windows;
    message.window = GetCapture() != no_window ? GetCapture() : windows.window_at(message.point);
    if (message.id == MessageId::MouseMove)
        note_hover(message.window);
    if (!windows.takes_input(message.window))
        return std::nullopt;
    // The second half of a double click is not meant for a menu or dialog that the first brought
    // up.
    if (is_press && is_second_press(input) && message.window != last_press_.message.window) {
        // Forgotten, or else a third quick press would be measured against the first one again.
        last_press_ = {};
        ignores_lift_ = true;
        return std::nullopt;
    }
    if (is_press) {
        message.id = note_press(input, message.window);
        const WindowHandle top_level = windows.top_level_of(message.window);
        if (windows.can_be_active(top_level) && top_level != GetForegroundWindow())
            SetForegroundWindow(top_level);
    }
    // For a window at (100, 50), the screen point (110, 70) becomes (10, 20). With the capture,
    // the result may lie outside the window.
    message.point = message.point - windows.screen_rect(message.window).origin();
    return message;
}

void InputRouter::note_hover(WindowHandle window)
{
    // Or else what the mouse was last over would stay lit.
    const WindowHandle left = std::exchange(hovered_, window);
    if (left != window && IsWindow(left))
        PostMessage({.window = left, .id = MessageId::MouseMove, .point = {-1, -1}});
}

bool InputRouter::is_second_press(const Input& input) const
{
    const bool is_quick =
        input.press == Press::SecondTap ||
        (input.press == Press::Timed && input.time - last_press_.time <= double_tap_time);
    // A double click is stored under its own id and so cannot be a first half: four quick presses,
    // on a window whose class takes double clicks, give down, double, down, double.
    return is_quick && last_press_.message.id == MessageId::LButtonDown &&
           is_near(last_press_.message.point, input.message.point);
}

MessageId InputRouter::note_press(const Input& input, WindowHandle window)
{
    // Has to be asked before last_press_ is replaced below. The record exists, since route_stylus
    // has checked takes_input.
    const bool is_double =
        is_second_press(input) && system_state().windows.find(window)->window_class.double_clicks;
    last_press_ = input;
    last_press_.message.window = window;
    last_press_.message.id = is_double ? MessageId::LButtonDoubleClick : MessageId::LButtonDown;
    return last_press_.message.id;
}

bool InputRouter::recognize_hold()
{
    // Tap and SecondTap are answered with false at once; only a Timed press waits.
    const bool is_hold =
        last_press_.press == Press::Hold || (last_press_.press == Press::Timed && is_held_still());
    if (is_hold) {
        ignores_lift_ = true;
        last_press_ = {};
    }
    return is_hold;
}

bool InputRouter::is_held_still() const
{
    const auto ends_stillness = [this](const Input& input) {
        const Message& message = input.message;
        return message.id == MessageId::LButtonUp ||
               (message.id == MessageId::MouseMove &&
                !is_near(message.point, last_press_.message.point));
    };
    const Instant deadline = last_press_.time + hold_time;
    while (!inbox().is_switched_off()) {
        // Read before the queue is searched. The other way round, a lift that arrived between the
        // two, just before the deadline, would be missed and the press called a hold.
        const bool is_time_up = std::chrono::steady_clock::now() >= deadline;
        // The input's own time decides, not the moment it is noticed: after a press at 0 ms, a
        // lift at 450 ms means no hold and one at 520 ms means a hold.
        if (const auto end = inbox().find_input(ends_stillness))
            return end->time >= deadline;
        if (is_time_up)
            return true;
        inbox().sleep(deadline);
    }
    return false;
}

} // namespace platform
