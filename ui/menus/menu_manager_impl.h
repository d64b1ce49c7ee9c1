#pragma once

#include "platform/messages/message.h"
#include "platform/shell/menu_bar.h"

#include <memory>

namespace skinner {

class Form;

/// A form's menu bar, as its device edition has it. The form's window owns it and passes its
/// messages on. A command may destroy the form, and this object with it.
class MenuManagerImpl {
public:
    MenuManagerImpl(const MenuManagerImpl&) = delete;
    MenuManagerImpl& operator=(const MenuManagerImpl&) = delete;
    virtual ~MenuManagerImpl() = default;

    /// Takes Command.
    virtual void on_command(Form& form, const platform::Message& message) = 0;
    /// Takes InitMenuPopup.
    virtual void on_init_popup(Form& /*form*/, const platform::Message& /*message*/) {}
    /// Takes HotKeyDown and HotKeyUp.
    virtual void on_hotkey(Form& /*form*/, const platform::Message& /*message*/) {}

    /// Asks for a rebuild at the next `update`.
    void set_dirty(Form& form);
    /// Due after every message. A form gets its bar at the first rebuild that finds it visible.
    void update(Form& form);
    virtual void set_visible(Form& form, bool shown);

protected:
    MenuManagerImpl() = default;

    /// Null until it is built.
    [[nodiscard]] platform::MenuBar* bar() const { return bar_.get(); }

private:
    /// Null on failure.
    [[nodiscard]] virtual std::unique_ptr<platform::MenuBar> build(Form& form) = 0;
    [[nodiscard]] virtual std::vector<platform::BarButton> make_buttons(Form& form) = 0;

    std::unique_ptr<platform::MenuBar> bar_;
    bool dirty_ = false;
};

/// The implementation for this device.
[[nodiscard]] std::unique_ptr<MenuManagerImpl> make_menu_manager_impl();

} // namespace skinner
