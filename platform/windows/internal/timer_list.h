#pragma once

#include "platform/messages/message.h"

#include <chrono>
#include <map>

namespace platform {

/// The windows' repeating timers.
class TimerList {
public:
    using Clock = std::chrono::steady_clock;

    void set(WindowHandle window, int id, std::chrono::milliseconds interval);
    void kill(WindowHandle window, int id);
    void kill_all(WindowHandle window);

    /// Nothing when no timer runs, or none falls due but by `advance_clock`.
    [[nodiscard]] std::optional<Clock::time_point> next_due() const;

    /// The message of the timer that has been due the longest, which then starts its next round.
    [[nodiscard]] std::optional<Message> take_due();

    /// While the clock is held, time stands still for the timers but for `advance_clock`.
    void hold_clock(bool held);
    void advance_clock(std::chrono::milliseconds time);

private:
    [[nodiscard]] Clock::time_point now() const { return held_time_.value_or(Clock::now()); }

    struct Timer {
        WindowHandle window;
        int id;
        std::chrono::milliseconds interval;
    };

    std::multimap<Clock::time_point, Timer> timers_;
    std::optional<Clock::time_point> held_time_;
};

} // namespace platform
