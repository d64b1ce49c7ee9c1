#pragma once

#include "base/nocopy.h"
#include "base/scheduler/active_scheduler.h"
#include "platform/control/control_server.h"
#include "platform/control/named_mutex.h"
#include "platform/shell/shell.h"
#include "platform/windows/window_system.h"

#include <optional>
#include <string>
#include <string_view>

namespace os {

/// What the program makes first and destroys last, on the UI thread. There is one at a time.
class Application : liba::Nocopy {
public:
    /// `name` has at most 25 characters.
    explicit Application(std::u16string_view name);
    ~Application();

    /// Null when there is none.
    [[nodiscard]] static Application* get_instance();

    [[nodiscard]] CActiveScheduler& get_scheduler() { return *scheduler_; }

    /// The window class of the forms.
    [[nodiscard]] const std::u16string& get_class_name() const { return class_name_; }

    /// True when the program already runs on this device and has been given `command_line`, or the
    /// wait for it was interrupted: the process should then end.
    /// Otherwise this is the instance that takes command lines and the device's control commands,
    /// and later starts wait for release_mutex(), which is due once the main form exists.
    [[nodiscard]] bool check_single_instance(std::u16string_view command_line);

    /// Also ends the wait cursor that check_single_instance() shows.
    void release_mutex();

private:
    std::u16string class_name_;
    platform::WindowSystem window_system_;
    platform::Shell shell_;
    std::optional<platform::NamedMutex> mutex_;
    std::optional<platform::ControlServer> control_server_;
    std::optional<CActiveScheduler> scheduler_;
};

} // namespace os
