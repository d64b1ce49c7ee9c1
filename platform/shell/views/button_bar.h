#pragma once

#include "platform/shell/menu_bar.h"
#include "platform/shell/views/shell_window.h"

namespace platform {

/// The bar at the foot of the screen. It shows the foreground window's MenuBar.
class ButtonBar final : public ShellWindow {
public:
    ButtonBar();

    void add(const MenuBar& bar);
    void remove(const MenuBar& bar);

    /// Catches up with the program's windows and their menu bars.
    void refresh();

    /// The window that wants the Back key as a hot key now, if any.
    [[nodiscard]] WindowHandle back_key_owner() const;

    /// The enabled button that is labelled `caption`.
    [[nodiscard]] std::optional<size_t> find(std::u16string_view caption) const;

    /// Has the button act once the current message is dealt with.
    void press(size_t button) const;

private:
    void on_message(const Message& message) override;
    void paint(const DeviceContext& dc) const override;
    [[nodiscard]] std::vector<Rect> button_areas() const override;
    void on_button(size_t button) override;

    [[nodiscard]] const MenuBar* bar_in_front() const;
    [[nodiscard]] std::vector<Rect> layout() const;
    void paint_button(const DeviceContext& dc, size_t button, const Rect& area) const;
    [[nodiscard]] int drop_down(size_t button) const;
    void set_acting(std::optional<size_t> button);

    std::vector<const MenuBar*> bars_;
    WindowHandle owner_ = no_window;
    std::vector<BarButton> buttons_;
    /// Stays lit while its menu is open.
    std::optional<size_t> acting_;
};

} // namespace platform
