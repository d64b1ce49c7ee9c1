#pragma once

#include "platform/control/commands.h"
#include "platform/device/wake_up.h"

#include <atomic>
#include <memory>
#include <thread>

namespace platform {

/// Listens on the device's control socket and has the commands that arrive carried out, one at a
/// time. Each is answered once the device waits for input again, or has ended because of it.
/// Belongs to the window system's thread.
class ControlServer {
public:
    /// If there can be no socket, says so on standard error and does nothing.
    ControlServer();
    ControlServer(const ControlServer&) = delete;
    ControlServer& operator=(const ControlServer&) = delete;
    ~ControlServer();

private:
    void serve();
    void answer(const Descriptor& connection);
    [[nodiscard]] std::optional<Complaint> carry_out(const Words& request);

    ControlListener listener_;
    /// Shared with the steps in the message loop, which may outlive this object.
    std::shared_ptr<WakeUp> wake_up_ = std::make_shared<WakeUp>();
    std::atomic<bool> is_stopping_ = false;
    std::thread thread_;
};

} // namespace platform
