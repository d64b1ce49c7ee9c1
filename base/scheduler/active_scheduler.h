#pragma once

#include "base/nocopy.h"
#include "base/scheduler/active.h"
#include "platform/messages/message.h"

#include <chrono>
#include <deque>
#include <vector>

/// Runs the completions of active objects on the UI thread, from any message loop: each is a
/// message to a hidden window. A breach of the protocol of CActive is a fatal error.
class CActiveScheduler : liba::Nocopy {
public:
    CActiveScheduler();
    ~CActiveScheduler();

    void set_active(CActive* object);

    /// The only operation that other threads may call.
    bool notify(CActive* object) const;

    bool process_actives(CActive* object);

    /// Waits for the object's completion and drops it. The completions that came before it run
    /// before this returns; all other messages stay queued.
    void cancel(CActive* object);

    /// Notifies an active object once `delay` has passed.
    void notify_after(CActive* object, std::chrono::milliseconds delay);

    /// Notifies the object now, if it still waits for its time.
    void notify_early(CActive* object);

private:
    struct Alarm {
        CActive* object;
        std::chrono::steady_clock::time_point expiry;
    };

    int on_message(const platform::Message& message);
    void await_completion(CActive* object);
    void retire(CActive* object);
    void scan_timers();

    std::vector<CActive*> actives_;
    std::deque<CActive*> pending_actives_;
    std::vector<Alarm> timers_;
    platform::WindowHandle window_;
};
