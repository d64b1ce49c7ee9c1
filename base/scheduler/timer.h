#pragma once

#include "base/scheduler/active.h"

namespace liba {

/// A one-shot timer of the UI thread.
class Timer final : private CActive {
public:
    class Listener {
    public:
        /// May start the timer again, or destroy it.
        virtual void on_timer_expired(Timer* timer) = 0;
        virtual ~Listener() = default;
    };

    explicit Timer(Listener* listener);
    ~Timer() override;

    /// A timer that is running starts anew.
    void start(double seconds);

    /// The listener is not called, even if the time is already up.
    void stop();

    [[nodiscard]] bool is_running() const { return is_active(); }

private:
    void RunL() override;
    void DoCancel() override;

    Listener* listener_;
};

} // namespace liba
