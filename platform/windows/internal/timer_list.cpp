/*
 * Keeps the timers sorted by when they are next due, so that the first entry is the one to fire or
 * to wait for. As take_due makes a timer's message, it puts the timer back for its next round.
 * Time is read through now, which can be held.
 */
#include "platform/windows/internal/timer_list.h"

namespace platform {

void TimerList::set(WindowHandle window, int id, std::chrono::milliseconds interval)
{
    kill(window, id);
    // With an interval of zero, a timer would be due at every call of take_due.
    interval = std::max(interval, std::chrono::milliseconds(1));
    timers_.emplace(now() + interval, Timer{window, id, interval});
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
    if (timers_.empty() || held_time_)
        return std::nullopt;
    return timers_.begin()->first;
}

std::optional<Message> TimerList::take_due()
{
    const auto time = now();
    if (timers_.empty() || timers_.begin()->first > time)
        return std::nullopt;
    const auto [due, timer] = *timers_.begin();
    timers_.erase(timers_.begin());
    // With an interval of 100, a timer due at 1000 and taken at 1030 is next due at 1100. Taken at
    // 1250, it is next due at 1350, and the rounds it missed are dropped.
    const bool is_on_time = due + timer.interval > time;
    timers_.emplace((is_on_time ? due : time) + timer.interval, timer);
    return Message{.window = timer.window, .id = MessageId::Timer, .number = timer.id};
}

void TimerList::hold_clock(bool held)
{
    // Holding a clock that is already held changes nothing, since now gives the held time.
    held_time_ = held ? std::optional(now()) : std::nullopt;
}

void TimerList::advance_clock(std::chrono::milliseconds time)
{
    if (held_time_)
        *held_time_ += time;
}

} // namespace platform
