#include "platform/windows/window.h"

#include "platform/windows/internal/system_state.h"

#include <algorithm>

namespace platform {
namespace {

WindowRecord* find(WindowHandle window)
{
    return system_state().windows.find(window);
}

Rect default_rect()
{
    const auto& work_area = shell_hooks().work_area;
    return work_area ? work_area() : system_state().frame.pixels().bounds();
}

void send_size(WindowHandle window)
{
    find(window)->knows_its_size = true;
    SendMessage({.window = window, .id = MessageId::Size, .size = GetClientRect(window).size()});
}

void reveal(WindowHandle window)
{
    InvalidateRect(window);
    if (system_state().windows.can_be_active(window))
        SetForegroundWindow(window);
    else
        system_state().windows.raise(window);
}

} // namespace

int DefWindowProc(const Message& message)
{
    if (message.id == MessageId::Close)
        DestroyWindow(message.window);
    return 0;
}

WindowHandle CreateWindow(const WindowClass& window_class, const WindowOptions& options)
{
    WindowRecord record{.window_class = window_class, .options = options};
    if (!options.rect)
        record.options.rect = default_rect();
    const WindowHandle window = system_state().windows.add(std::move(record));
    if (options.is_visible)
        reveal(window);
    return window;
}

void DestroyWindow(WindowHandle window)
{
    WindowRecord* record = find(window);
    if (!record || std::exchange(record->is_being_destroyed, true))
        return;
    const bool concerns_shell = system_state().windows.can_be_active(window);
    ShowWindow(window, false);
    SendMessage({.window = window, .id = MessageId::Destroy});
    for (const WindowHandle dependent : system_state().windows.dependents_of(window))
        DestroyWindow(dependent);

    InvalidateRect(window);
    system_state().timers.kill_all(window);
    system_state().windows.remove(window);
    leave_hidden_windows();
    if (concerns_shell)
        announce_change();
}

bool IsWindow(WindowHandle window)
{
    return find(window) != nullptr;
}

std::u16string GetClassName(WindowHandle window)
{
    const WindowRecord* record = find(window);
    return record ? record->window_class.name : std::u16string();
}

WindowHandle GetParent(WindowHandle window)
{
    return GetWindowOptions(window).parent;
}

WindowOptions GetWindowOptions(WindowHandle window)
{
    const WindowRecord* record = find(window);
    return record ? record->options : WindowOptions();
}

std::vector<WindowHandle> EnumWindows()
{
    std::vector<WindowHandle> windows = system_state().windows.top_levels();
    std::reverse(windows.begin(), windows.end());
    return windows;
}

WindowProcedure SetWindowProcedure(WindowHandle window, WindowProcedure procedure)
{
    WindowRecord* record = find(window);
    if (!record)
        return DefWindowProc;
    return std::exchange(record->window_class.procedure, std::move(procedure));
}

void SetWindowText(WindowHandle window, std::u16string_view text)
{
    WindowRecord* record = find(window);
    if (!record)
        return;
    record->options.text = text;
    SendMessage({.window = window, .id = MessageId::TextChanged});
    announce_change(window);
}

std::u16string GetWindowText(WindowHandle window)
{
    return GetWindowOptions(window).text;
}

void ShowWindow(WindowHandle window, bool show)
{
    WindowRecord* record = find(window);
    if (!record || record->options.is_visible == show)
        return;
    InvalidateRect(window);
    record->options.is_visible = show;
    if (!show) {
        leave_hidden_windows();
        announce_change(window);
        return;
    }
    if (!record->knows_its_size)
        send_size(window);
    reveal(window);
}

bool IsWindowVisible(WindowHandle window)
{
    return system_state().windows.is_visible(window);
}

void EnableWindow(WindowHandle window, bool enable)
{
    WindowRecord* record = find(window);
    if (!record || std::exchange(record->is_enabled, enable) == enable)
        return;
    if (!enable && system_state().windows.is_within(GetCapture(), window))
        ReleaseCapture();
    announce_change(window);
}

bool IsWindowEnabled(WindowHandle window)
{
    const WindowRecord* record = find(window);
    return record && record->is_enabled;
}

void MoveWindow(WindowHandle window, const Rect& rect)
{
    WindowRecord* record = find(window);
    if (!record)
        return;
    const Rect before = *record->options.rect;
    if (rect != before) {
        InvalidateRect(window);
        record->options.rect = rect;
        InvalidateRect(window);
    }
    if (rect.size() != before.size() || !record->knows_its_size)
        send_size(window);
}

Rect GetWindowRect(WindowHandle window)
{
    return system_state().windows.screen_rect(window);
}

Rect GetClientRect(WindowHandle window)
{
    return Rect::at({}, GetWindowRect(window).size());
}

Point ClientToScreen(WindowHandle window, Point point)
{
    return GetWindowRect(window).origin() + point;
}

void InvalidateRect(WindowHandle window, const Rect& area)
{
    if (!system_state().windows.is_showing(window))
        return;
    const Rect on_screen = GetWindowRect(window);
    system_state().frame.invalidate(area.moved(on_screen.origin()).intersected(on_screen));
}

void InvalidateRect(WindowHandle window)
{
    InvalidateRect(window, GetClientRect(window));
}

DeviceContext BeginPaint(WindowHandle window)
{
    const WindowRecord* record = find(window);
    return DeviceContext(system_state().frame.pixels())
        .clipped(record ? record->paint_area : Rect{})
        .within(GetWindowRect(window));
}

int SendMessage(const Message& message)
{
    const WindowRecord* record = find(message.window);
    if (!record)
        return 0;
    // A copy, because the procedure may replace itself or destroy its window.
    const WindowProcedure procedure = record->window_class.procedure;
    return procedure(message);
}

bool PostMessage(Message message)
{
    return inbox().post(std::move(message));
}

void SetTimer(WindowHandle window, int id, std::chrono::milliseconds interval)
{
    if (IsWindow(window))
        system_state().timers.set(window, id, interval);
}

void KillTimer(WindowHandle window, int id)
{
    system_state().timers.kill(window, id);
}

HeldTimerClock::HeldTimerClock()
{
    system_state().timers.hold_clock(true);
}

HeldTimerClock::~HeldTimerClock()
{
    system_state().timers.hold_clock(false);
}

void HeldTimerClock::advance(std::chrono::milliseconds time)
{
    system_state().timers.advance_clock(time);
}

} // namespace platform
