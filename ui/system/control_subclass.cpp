#include "ui/system/control_subclass.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace skinner {
namespace {

struct Subclassing {
    platform::WindowProcedure previous_procedure;
    std::vector<ControlSubclass*> listeners; ///< In the order of attachment; never empty.
};

std::map<platform::WindowHandle, Subclassing>& subclassed_windows()
{
    static std::map<platform::WindowHandle, Subclassing> windows;
    return windows;
}

bool is_listening(const ControlSubclass* listener, platform::WindowHandle window)
{
    const auto found = subclassed_windows().find(window);
    return found != subclassed_windows().end() &&
           std::ranges::count(found->second.listeners, listener) != 0;
}

} // namespace

void ControlSubclass::attach(platform::WindowHandle window)
{
    detach();
    if (!platform::IsWindow(window))
        return;
    window_ = window;
    Subclassing& entry = subclassed_windows()[window];
    if (entry.listeners.empty())
        entry.previous_procedure = platform::SetWindowProcedure(window, subclass_window_proc);
    entry.listeners.push_back(this);
}

void ControlSubclass::detach()
{
    const platform::WindowHandle window = std::exchange(window_, platform::no_window);
    if (window == platform::no_window)
        return;
    Subclassing& entry = subclassed_windows().at(window);
    std::erase(entry.listeners, this);
    if (entry.listeners.empty()) {
        platform::SetWindowProcedure(window, std::move(entry.previous_procedure));
        subclassed_windows().erase(window);
    }
}

int ControlSubclass::subclass_window_proc(const platform::Message& message)
{
    const auto found = subclassed_windows().find(message.window);
    if (found == subclassed_windows().end())
        return 0;

    // A copy, since a listener may detach or destroy any listener.
    Subclassing entry = found->second;
    std::ranges::reverse(entry.listeners);
    std::optional<int> consumed;
    for (ControlSubclass* listener : entry.listeners) {
        if (!is_listening(listener, message.window))
            continue;
        bool pass_on = true;
        const int result = listener->on_message(message, pass_on);
        if (!pass_on)
            consumed = result;
    }
    if (message.id == platform::MessageId::Destroy) {
        while (subclassed_windows().contains(message.window))
            subclassed_windows().at(message.window).listeners.back()->detach();
    }
    if (consumed || !platform::IsWindow(message.window))
        return consumed.value_or(0);
    return entry.previous_procedure(message);
}

} // namespace skinner
