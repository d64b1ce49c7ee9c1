#pragma once

#include "platform/device/wake_up.h"
#include "platform/messages/message_queue.h"
#include "platform/windows/input.h"

#include <atomic>
#include <functional>
#include <thread>

namespace platform {

using Instant = std::chrono::steady_clock::time_point;

/// Something the user did, before it is known which window it concerns.
struct Input {
    Message message; ///< Its point is on the screen.
    Modifiers modifiers;
    Press press = Press::Timed;
    Instant time = std::chrono::steady_clock::now();
};

/// All that other threads may hand to the window system's thread. It outlasts every window system,
/// so that a late sender finds it closed rather than gone.
class Inbox {
public:
    /// The calling thread becomes the receiver.
    void open();

    /// Drops whatever waits.
    void close();

    [[nodiscard]] std::thread::id receiver() const { return receiver_; }
    [[nodiscard]] bool is_open() const { return receiver() != std::thread::id{}; }

    bool post(Message message);
    void post(Input input);
    void post(std::function<void()> step);

    /// Safe in a signal handler.
    void switch_off();
    [[nodiscard]] bool is_switched_off() const { return is_switched_off_; }

    [[nodiscard]] std::optional<Message> take_message(const MessageFilter& filter);
    [[nodiscard]] std::optional<Input> take_input();

    /// Empty when there is none, and while a message or input waits.
    [[nodiscard]] std::function<void()> take_step();

    /// The oldest input that is `wanted`. It stays queued.
    [[nodiscard]] std::optional<Input> find_input(const std::function<bool(const Input&)>& wanted);

    /// Until something arrives or the deadline passes; sometimes less long.
    void sleep(WakeUp::Deadline deadline = {}) const { wake_up_.sleep(deadline); }

private:
    std::atomic<std::thread::id> receiver_;
    std::atomic<bool> is_switched_off_ = false;
    WakeUp wake_up_;

    std::mutex mutex_;
    MessageQueue messages_;
    std::deque<Input> inputs_;
    std::deque<std::function<void()>> steps_;
};

[[nodiscard]] Inbox& inbox();

} // namespace platform
