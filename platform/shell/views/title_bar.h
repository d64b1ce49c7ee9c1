#pragma once

#include "platform/shell/views/shell_window.h"

#include <set>

namespace platform {

/// The foreground window's text and, on a Pocket PC, its OK or close button.
class TitleBar final : public ShellWindow {
public:
    TitleBar();

    /// Catches up with the program's windows.
    void refresh();

    void show_ok_for(WindowHandle window, bool show);

private:
    enum class Button { None, Ok, Close };

    void paint(const DeviceContext& dc) const override;
    [[nodiscard]] std::vector<Rect> button_areas() const override { return {button_area()}; }
    void on_button(size_t button) override;

    [[nodiscard]] Button button_for(WindowHandle window) const;
    [[nodiscard]] Rect button_area() const;

    std::set<WindowHandle> windows_with_ok_;
    std::u16string caption_;
    Button button_ = Button::None;
};

} // namespace platform
