#pragma once

#include "ui/menus/menu_manager_impl.h"

namespace skinner {

/// The two soft keys of a Smartphone, and its Back key.
class MenuManagerImplSmartphone final : public MenuManagerImpl {
public:
    void on_command(Form& form, const platform::Message& message) override;
    void on_hotkey(Form& form, const platform::Message& message) override;

private:
    [[nodiscard]] std::unique_ptr<platform::MenuBar> build(Form& form) override;
    [[nodiscard]] std::vector<platform::BarButton> make_buttons(Form& form) override;

    void on_back_pressed(Form& form);
    void on_back_released(Form& form);

    /// Nothing wanted the press of Back, so its release leaves the program.
    bool back_pending_ = false;
};

} // namespace skinner
