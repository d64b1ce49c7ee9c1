#pragma once

#include "base/nocopy.h"

#include <atomic>
#include <thread>

namespace liba {

/// Base of a worker. Its destructor calls `request_stop`, wakes the thread wherever it may wait,
/// and calls `join`, before anything that `run` uses goes away.
class Thread : Nocopy {
public:
    virtual ~Thread();

    /// False when the thread has been started and not yet joined, or can't be made.
    bool start();

    /// Returns at once when there is no thread.
    void join();

    void request_stop() { stop_requested_ = true; }
    [[nodiscard]] bool stop_requested() const { return stop_requested_; }

protected:
    /// For `run` to call: from -2, the lowest, to +2. False when the host doesn't allow it.
    static bool set_priority(int level);

private:
    virtual void run() = 0;

    std::thread thread_;
    std::atomic<bool> stop_requested_ = false;
};

} // namespace liba
