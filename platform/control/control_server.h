#pragma once

#include "platform/control/commands.h"
#include "platform/device/wake_up.h"

#include <atomic>
#include <deque>
#include <memory>
#include <thread>

namespace platform {

/// Listens on the device's control socket and has the commands that arrive carried out, one at a
/// time, in the order in which their requests were whole. Each is answered once the device waits
/// for input again, or has ended because of it. A peer that is slow to ask holds nobody else up.
/// Belongs to the window system's thread.
class ControlServer {
public:
    /// If there can be no socket, says so on standard error and does nothing.
    ControlServer();
    ControlServer(const ControlServer&) = delete;
    ControlServer& operator=(const ControlServer&) = delete;
    ~ControlServer();

private:
    class Progress;

    /// A connection whose request has not come yet, and until when it may come.
    struct Caller {
        Descriptor connection;
        std::chrono::steady_clock::time_point deadline;
    };
    struct Request {
        Descriptor connection;
        Words words;
    };

    void serve();
    void wait_for_callers();
    void take_callers();
    void read_requests(std::span<const pollfd> polled);
    void go_on_with_commands();
    void begin(Request request);

    ControlListener listener_;
    /// Shared with the steps in the message loop, which may outlive this object.
    std::shared_ptr<WakeUp> wake_up_ = std::make_shared<WakeUp>();
    std::atomic<bool> is_stopping_ = false;

    // The server's thread alone uses these.
    std::deque<Caller> callers_;   ///< In the order in which they came.
    std::deque<Request> requests_; ///< Whole, in the order in which they became so.
    std::optional<Request> running_;
    std::shared_ptr<Progress> progress_;

    std::thread thread_;
};

} // namespace platform
