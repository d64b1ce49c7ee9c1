#pragma once

#include "app/calls/line_app.h"
#include "base/scheduler/active.h"
#include "base/threads/mutex.h"

/// Tells the UI thread when calls start and end. Of the events that come before it has had time to
/// look, only the last is told, so the listener always ends up knowing how things stand.
class CallMonitor final : CActive {
public:
    class Listener {
    public:
        virtual ~Listener() = default;

        virtual void on_call_start(const Call& call) = 0;
        virtual void on_call_stop(const Call& call) = 0;
    };

    /// `listener` outlives the monitor.
    explicit CallMonitor(Listener& listener);
    ~CallMonitor() override;

private:
    struct Event {
        void (Listener::*handler)(const Call&);
        Call call;
    };

    void PCallStart(const Call& call);
    void PCallStop(const Call& call);
    void store(Event event);

    void RunL() override;
    void DoCancel() override;

    void await_event();
    void complete_once();

    Listener& listener_;

    liba::Mutex mutex_; ///< Guards the next two against the phone's thread.
    std::optional<Event> pending_;
    bool is_awaiting_ = false; ///< Active, and not yet notified.

    /// Stays open while the listener is busy, which may take as long as a beep: a call can end
    /// then.
    CLineApp line_app_;
};
