#include "platform/windows/internal/timer_list.h"

namespace platform {

void TimerList::set(WindowHandle window, int id, std::chrono::milliseconds interval)
{
    kill(window, id);
    interval = std::max(interval, std::chrono::milliseconds(1));
    timers_.emplace(Clock::now() + interval, Timer{window, id, interval});
}

void TimerList::kill(WindowHandle window, int id)
{
    std::erase_if(timers_, [&](const auto& entry) {
        return entry.second.window == window && entry.second.id == id;
    });
}

void TimerList::kill_all(WindowHandle window)
{
    std::erase_if(timers_, [&](const auto& entry) { return entry.second.window == window; });
}

std::optional<TimerList::Clock::time_point> TimerList::next_due() const
{
    return timers_.empty() ? std::nullopt : std::optional(timers_.begin()->first);
}

std::optional<Message> TimerList::take_due()
{
    const auto now = Clock::now();
    if (timers_.empty() || timers_.begin()->first > now)
        return std::nullopt;
    const auto [due, timer] = *timers_.begin();
    timers_.erase(timers_.begin());
    const bool is_on_time = due + timer.interval > now;
    timers_.emplace((is_on_time ? due : now) + timer.interval, timer);
    return Message{.window = timer.window, .id = MessageId::Timer, .number = timer.id};
}

} // namespace platform
