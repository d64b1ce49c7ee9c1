#include "base/scheduler/timer.h"

#include "base/scheduler/active_scheduler.h"

namespace liba {

Timer::Timer(Listener* listener)
    : listener_(listener)
{}

Timer::~Timer()
{
    stop();
}

void Timer::start(double seconds)
{
    stop();
    set_active();
    scheduler().notify_after(this, std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::duration<double>(seconds)));
}

void Timer::stop()
{
    // The completions that run during a cancel may start this very timer again.
    while (is_active())
        cancel();
}

void Timer::RunL()
{
    listener_->on_timer_expired(this);
}

void Timer::DoCancel()
{
    scheduler().notify_early(this);
}

} // namespace liba
