#pragma once

#include "platform/shell/views/shell_window.h"

namespace platform {

/// What is seen of the work area where no window covers it.
class Backdrop final : public ShellWindow {
public:
    Backdrop();

    /// Catches up with the program's windows.
    void refresh();

private:
    void paint(const DeviceContext& dc) const override;

    /// The text of the window that is waiting out of sight, if one is.
    std::optional<std::u16string> minimized_;
};

} // namespace platform
