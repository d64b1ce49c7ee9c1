#pragma once

#include "base/nocopy.h"

#include <atomic>

class CActiveScheduler;

/// A request that completes later or on another thread, and whose completion is handled on the UI
/// thread. Must not be active when it is destroyed.
class CActive : liba::Nocopy {
public:
    virtual ~CActive();

    /// Marks the start of a request. The object must not be active already.
    void set_active();

    /// Reports the request complete, once for each set_active(). Any thread may call.
    bool notify();

    /// Ends the request, if there is one, without RunL(). Other objects' RunL() may run meanwhile.
    void cancel();

    [[nodiscard]] bool is_active() const { return active_; }

protected:
    /// The application's.
    [[nodiscard]] static CActiveScheduler& scheduler();

    /// Handles the completion. The object is no longer active, and may be made so again.
    virtual void RunL() = 0;

    /// Stops the request, and makes sure that its one notify() has been or will be called.
    virtual void DoCancel() = 0;

private:
    friend class CActiveScheduler;

    std::atomic<bool> active_ = false;
};
