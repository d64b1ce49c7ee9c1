#pragma once

#include "ui/menus/menu_manager.h"
#include "ui/menus/menu_manager_impl.h"
#include "ui/menus/popup_menu.h"

#include <optional>

namespace skinner {

/// The menu bar of a Pocket PC. Only five of one mode can exist at a time: a sixth is a fatal
/// error.
class MenuManagerImplPocket final : public MenuManagerImpl {
public:
    enum class Mode {
        Toolbar,     ///< A button for each of the form's entries.
        SoftButtons, ///< The two soft keys.
    };

    explicit MenuManagerImplPocket(Mode mode);
    ~MenuManagerImplPocket() override;

    void on_command(Form& form, const platform::Message& message) override;
    void on_init_popup(Form& form, const platform::Message& message) override;
    void set_visible(Form& form, bool shown) override;

private:
    [[nodiscard]] std::unique_ptr<platform::MenuBar> build(Form& form) override;
    [[nodiscard]] std::vector<platform::BarButton> make_buttons(Form& form) override;
    [[nodiscard]] platform::BarButton add_button(const MenuItem& record, bool has_popup);
    [[nodiscard]] MenuItem drop_down_record(const MenuManager& manager, size_t button) const;

    Mode mode_;
    std::optional<int> resource_id_;
    /// By command number: unused ones, the buttons, and then the entries of the last drop-down.
    std::vector<MenuCommand> commands_;
    int button_id_count_ = 0;
};

} // namespace skinner
