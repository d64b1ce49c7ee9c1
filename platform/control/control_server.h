#pragma once

#include "platform/device/descriptor.h"
#include "platform/device/wake_up.h"

#include <atomic>
#include <thread>

namespace platform {

/// Listens on the device's control socket, in place of whoever did before, and carries out the
/// commands that arrive, one at a time. Must not outlive the WindowSystem.
class ControlServer {
public:
    /// If there can be no socket, says so on standard error and does nothing.
    ControlServer();
    ControlServer(const ControlServer&) = delete;
    ControlServer& operator=(const ControlServer&) = delete;
    ~ControlServer();

private:
    void serve();

    Descriptor listener_;
    WakeUp wake_up_;
    std::atomic<bool> is_stopping_ = false;
    std::thread thread_;
};

} // namespace platform
