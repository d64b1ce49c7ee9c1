#pragma once

#include <memory>
#include <string_view>

namespace platform {

struct SystemState;

/// The device's screen, windows and message queue, for as long as this object lives. There is one
/// at a time, and it belongs to the thread that made it. Meanwhile SIGINT and SIGTERM switch the
/// device off.
class WindowSystem {
public:
    /// `title` names the desktop's window, which opens only once there is something to show.
    explicit WindowSystem(std::u16string_view title = u"Quillory");
    WindowSystem(const WindowSystem&) = delete;
    WindowSystem& operator=(const WindowSystem&) = delete;
    ~WindowSystem();

    /// Any thread may ask these.
    [[nodiscard]] static bool exists();
    [[nodiscard]] static bool is_own_thread();

    /// What the process should end with: not 0 if the desktop was lost. Outlasts the object.
    [[nodiscard]] static int exit_status();

private:
    std::unique_ptr<SystemState> state_;
};

} // namespace platform
