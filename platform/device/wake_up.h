#pragma once

#include "platform/device/descriptor.h"

#include <poll.h>

#include <chrono>
#include <optional>
#include <span>

namespace platform {

/// Lets one thread sleep until another, or a signal handler, has something for it.
class WakeUp {
public:
    using Deadline = std::optional<std::chrono::steady_clock::time_point>;

    WakeUp();

    /// Ends the current sleep, or else the next one.
    void ring() const;

    /// Until ring(), the deadline, or input on the descriptor `watched`; sometimes less long. True
    /// when there is such input.
    bool sleep(Deadline deadline, int watched = -1) const;
    /// The same for several descriptors, whose `revents` tell which have input.
    void sleep(Deadline deadline, std::span<pollfd> watched) const;

private:
    Descriptor event_;
};

} // namespace platform
