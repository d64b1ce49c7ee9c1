#pragma once

#include "platform/messages/message_queue.h"
#include "platform/sound/wave_header.h"

#include <chrono>
#include <functional>
#include <thread>

namespace platform {

/// What wave-in and wave-out have in common: the buffers in hand, the way back to the program, and
/// a thread that stands in for the sound card's interrupt.
class WaveDriver {
public:
    struct Notifications {
        MessageId open;
        MessageId done;
        MessageId close;
    };

    /// Serves the device once, under the lock, and says whether it needs serving again.
    using Service = std::function<bool()>;

    /// `service` is called after wake(), and then once a `period` for as long as it asks to be.
    WaveDriver(MessageQueue& client, Notifications notifications, std::chrono::microseconds period,
               Service service);
    ~WaveDriver();

    /// To be held for all that follows.
    [[nodiscard]] std::unique_lock<std::mutex> lock() { return std::unique_lock(mutex_); }

    void wake();
    void accept(WaveHeader& header);

    /// The buffer that has waited longest; null if there is none.
    [[nodiscard]] WaveHeader* current() const;
    void return_current();
    void return_all();
    void notify_close();

private:
    void run(const std::stop_token& stop);

    MessageQueue& client_;
    Notifications notifications_;
    std::chrono::microseconds period_;
    Service service_;
    std::mutex mutex_;
    std::condition_variable_any woken_;
    bool has_work_ = false;
    std::deque<WaveHeader*> headers_;
    std::jthread thread_;
};

} // namespace platform
