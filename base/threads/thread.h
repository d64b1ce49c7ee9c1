#pragma once

#include "base/nocopy.h"

#include <atomic>
#include <functional>
#include <thread>

namespace liba {

/// A worker thread that ends with its owner. Its destructor calls `request_stop`, then `wake`, and
/// joins the thread. Make it the owner's last member: the thread then ends before anything that
/// the body uses goes away, as members go in the reverse order of their declaration.
///
/// The owner is destroyed, and `join` called, on another thread than this one: on the thread
/// itself, either is a fatal error, as the thread would wait for its own end.
class Thread final : Nocopy {
public:
    /// `body` runs on the thread. `wake` gets it out of wherever it may be waiting, to see that a
    /// stop has been requested and return; the destructor calls it after `request_stop`.
    Thread(std::function<void()> body, std::function<void()> wake);
    ~Thread();

    /// False when the thread has been started and not yet joined, or can't be made.
    bool start();

    /// Returns at once when there is no thread. Fatal on the thread itself.
    void join();

    void request_stop() { stop_requested_ = true; }
    [[nodiscard]] bool stop_requested() const { return stop_requested_; }

    /// For the body to call: from -2, the lowest, to +2. False when the host doesn't allow it.
    static bool set_priority(int level);

private:
    const std::function<void()> body_;
    const std::function<void()> wake_;
    std::thread thread_;
    std::atomic<bool> stop_requested_ = false;
};

} // namespace liba
