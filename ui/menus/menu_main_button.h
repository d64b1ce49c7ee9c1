#pragma once

#include "ui/control.h"
#include "ui/menus/menu_manager.h"

namespace skinner {

/// An entry of the form's menu bar, for as long as it is visible. Its name is its command and the
/// key of its text; its z-order is its place among the entries.
class MenuMainButton : public Control, public MenuManager::Item {
public:
    /// An empty `default_text` is not translated. An empty `group` stands for the name.
    MenuMainButton(Form& form, std::u16string_view name, std::u16string_view default_text,
                   int order, std::u16string_view group);
    ~MenuMainButton() override;

    [[nodiscard]] MenuItem describe() override;
    [[nodiscard]] bool has_popup() const override { return false; }
    [[nodiscard]] std::u16string group() const override;
    [[nodiscard]] int order() const override { return z_order(); }

    void on_visible_changed(bool shown) override;
    void on_enabled_changed(bool enabled) override;
    void load_properties() override;

private:
    void translate_text();

    MenuManager& manager_;
    std::u16string text_;
    std::u16string group_;
};

/// An entry that opens a menu, which the form fills in `build_menu`.
class MenuMainSubMenu final : public MenuMainButton {
public:
    using MenuMainButton::MenuMainButton;

    [[nodiscard]] bool has_popup() const override { return true; }
};

} // namespace skinner
