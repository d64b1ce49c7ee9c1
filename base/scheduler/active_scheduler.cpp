/*
 * Carries completions from any thread to the UI thread by posting messages to a hidden window,
 * whose procedure takes the object off the active list and calls its RunL(). A request goes
 * through set_active(), one notify(), and then either process_actives() or cancel(). Delayed
 * requests wait in timers_, served by one system timer that is set to the earliest expiry. While a
 * cancel waits, the completions of other objects are parked in pending_actives_, to run afterward.
 */
#include "base/scheduler/active_scheduler.h"

#include "base/diagnostics/fatal_error.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/window.h"

#include <algorithm>

namespace {

using liba::fatal_error;
using Clock = std::chrono::steady_clock;

constexpr platform::MessageId completion_message = platform::user_message(5);
constexpr int system_timer_id = 1;

} // namespace

CActiveScheduler::CActiveScheduler()
    : window_(platform::CreateWindow(
          {.name = u"CActiveSchedulerClass",
           .procedure = [this](const platform::Message& message) { return on_message(message); }},
          {.text = u"CActiveScheduler"}))
{}

CActiveScheduler::~CActiveScheduler()
{
    if (!actives_.empty())
        fatal_error(u"", u"Some active objects still live while scheduler is terminating");
    platform::DestroyWindow(window_);
}

void CActiveScheduler::set_active(CActive* object)
{
    // The exchange tests and sets the flag in one step, so an active object is never listed twice.
    if (object->active_.exchange(true))
        fatal_error(u"CActiveScheduler::set_active", u"Object is already active");
    actives_.push_back(object);
}

bool CActiveScheduler::notify(CActive* object) const
{
    // Looks at the atomic flag alone, since actives_ belongs to the UI thread and has no lock.
    if (!object->is_active())
        fatal_error(u"CActiveScheduler::notify()", u"Active object is not active");
    return platform::PostMessage({.window = window_, .id = completion_message, .object = object});
}

bool CActiveScheduler::process_actives(CActive* object)
{
    constexpr std::u16string_view place = u"CActiveScheduler::process_actives()";
    if (std::find(actives_.begin(), actives_.end(), object) == actives_.end())
        fatal_error(place, u"Active object is not in active list");
    if (!object->is_active())
        fatal_error(place, u"Active object is not marked active");
    // Retired first, because RunL() may start the object again or destroy it. Nothing touches the
    // object after that call.
    retire(object);
    object->RunL();
    return true;
}

void CActiveScheduler::cancel(CActive* object)
{
    object->DoCancel();
    // An outer cancel has already taken this completion from the message queue, so waiting for it
    // here would never end.
    if (std::erase(pending_actives_, object) > 0) {
        retire(object);
        return;
    }

    await_completion(object);
    retire(object);
    // Each object is popped before it runs and the queue is then looked at afresh, since a RunL()
    // may itself cancel and so add or remove entries.
    while (!pending_actives_.empty()) {
        CActive* const parked = pending_actives_.front();
        pending_actives_.pop_front();
        process_actives(parked);
    }
}

void CActiveScheduler::await_completion(CActive* object)
{
    // Not even switching the device off ends this wait: the object is about to be destroyed, and
    // the thread that has yet to notify it must not find it gone.
    while (true) {
        auto* const completed =
            platform::await_message({window_, completion_message}).pointer<CActive>();
        if (completed == object)
            return;
        if (!completed->is_active())
            fatal_error(u"CActiveScheduler::cancel",
                        u"Object to be added to pending_actives is not marked as active");
        pending_actives_.push_back(completed);
    }
}

void CActiveScheduler::notify_after(CActive* object, std::chrono::milliseconds delay)
{
    // With a zero delay the scan finds the alarm expired and posts its completion at once, but
    // RunL() still waits for the message.
    timers_.push_back({object, Clock::now() + delay});
    scan_timers();
}

void CActiveScheduler::notify_early(CActive* object)
{
    // Without an alarm the completion is already posted, and a second message would outlive the
    // request.
    if (std::erase_if(timers_, [object](const Alarm& alarm) { return alarm.object == object; }) > 0)
        notify(object);
}

int CActiveScheduler::on_message(const platform::Message& message)
{
    if (message.id == completion_message)
        process_actives(message.pointer<CActive>());
    else if (message.id == platform::MessageId::Timer)
        scan_timers();
    return platform::DefWindowProc(message);
}

void CActiveScheduler::retire(CActive* object)
{
    object->active_ = false;
    std::erase(actives_, object);
}

void CActiveScheduler::scan_timers()
{
    const auto now = Clock::now();
    auto earliest = Clock::time_point::max();
    for (const Alarm& alarm : timers_) {
        if (alarm.expiry <= now)
            notify(alarm.object);
        else
            earliest = std::min(earliest, alarm.expiry);
    }
    std::erase_if(timers_, [now](const Alarm& alarm) { return alarm.expiry <= now; });

    // The wait is rounded up: with 10.2 ms left the timer is set to 11 ms, as at 10 ms nothing
    // would have expired.
    if (timers_.empty())
        platform::KillTimer(window_, system_timer_id);
    else
        platform::SetTimer(window_, system_timer_id,
                           std::chrono::ceil<std::chrono::milliseconds>(earliest - now));
}
