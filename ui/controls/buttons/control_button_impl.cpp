#include "ui/controls/buttons/control_button_impl.h"

#include "base/diagnostics/log.h"
#include "platform/shell/shell_calls.h"
#include "ui/controls/buttons/control_check_box.h"
#include "ui/form.h"
#include "ui/menus/menu_manager.h"
#include "ui/system/control_subclass.h"
#include "ui/system/edition.h"

namespace skinner {
namespace {

using Presence = ControlButtonImpl::Presence;
using Behaviour = std::unique_ptr<ControlButtonImpl>;

platform::WindowHandle window_of(const Control& control)
{
    return control.get_form().window();
}

void post_close(const Control& control, std::u16string_view sender)
{
    liba::log() << sender << " WM_CLOSE sent\n";
    platform::PostMessage({.window = window_of(control), .id = platform::MessageId::Close});
}

/// Keeps an OK button in the title bar of a Pocket PC, and clicks `button` when that is tapped.
class TitleBarOk final : private ControlSubclass {
public:
    explicit TitleBarOk(ControlButtonBase& button)
        : button_(button)
    {
        platform::SHDoneButton(window_of(button), true);
        attach(window_of(button));
    }

    ~TitleBarOk() override { platform::SHDoneButton(window(), false); }

private:
    int on_message(const platform::Message& message, bool& /*pass_on*/) override
    {
        if (message.id == platform::MessageId::Command && message.number == platform::ok_command)
            button_.click_at_center();
        return 0;
    }

    ControlButtonBase& button_;
};

/// Lists the button among the soft keys' entries while it is visible. The entry's command is the
/// button's name, so choosing it clicks the button.
class ControlButtonImplMenu : public ControlButtonImpl, private MenuManager::Item {
public:
    ControlButtonImplMenu(ControlButtonBase& button, Presence presence, std::u16string_view group)
        : ControlButtonImpl(button, presence)
        , group_(group)
    {
        if (button.is_visible())
            menus().add_item(*this);
    }

    ~ControlButtonImplMenu() override { menus().remove_item(*this); }

    void on_text_changed() override { menus().invalidate(); }
    void on_enabled_changed() override { menus().invalidate(); }
    void on_checked_changed() override { menus().invalidate(); }

    void on_visible_changed(bool visible) override
    {
        if (visible)
            menus().add_item(*this);
        else
            menus().remove_item(*this);
    }

protected:
    MenuItem describe() override
    {
        MenuItem item(button().name(), button().text());
        item.enabled = button().is_enabled();
        item.owner = &button();
        return item;
    }

private:
    /// Buttons come after the entries that the program itself puts on the soft keys.
    static constexpr int first_order = 1'000'000;

    [[nodiscard]] bool has_popup() const override { return false; }
    [[nodiscard]] std::u16string group() const override { return group_; }
    [[nodiscard]] int order() const override { return first_order + button().z_order(); }
    [[nodiscard]] MenuManager& menus() const { return button().get_form().menu_manager(); }

    std::u16string group_;
};

class ControlButtonImplClosePocket final : public ControlButtonImpl {
public:
    explicit ControlButtonImplClosePocket(ControlButtonBase& button)
        : ControlButtonImpl(button, Presence::Focusable)
    {}

    void on_click() override { post_close(button(), u"ControlButtonImplClosePocket"); }
};

class ControlButtonImplOKPocket final : public ControlButtonImpl {
public:
    explicit ControlButtonImplOKPocket(ControlButtonBase& button)
        : ControlButtonImpl(button, Presence::Hidden)
    {}

private:
    TitleBarOk ok_{button()};
};

class ControlButtonImplCaptionPocket final : public ControlButtonImpl {
public:
    explicit ControlButtonImplCaptionPocket(ControlButtonBase& button)
        : ControlButtonImpl(button, Presence::Hidden)
    {
        on_text_changed();
    }

    void on_text_changed() final { platform::SetWindowText(window_of(button()), button().text()); }
};

/// From system version 5 on, a Pocket PC has soft keys too. Its button may stay on the form.
using ControlButtonImplMenu5Pocket = ControlButtonImplMenu;

class ControlButtonImplMenu5PocketOK final : public ControlButtonImplMenu5Pocket {
public:
    explicit ControlButtonImplMenu5PocketOK(ControlButtonBase& button)
        : ControlButtonImplMenu5Pocket(button, Presence::Hidden, menu_group::ok)
    {}

private:
    TitleBarOk ok_{button()};
};

class ControlButtonImplCaptionSmartphone final : public ControlButtonImpl {
public:
    explicit ControlButtonImplCaptionSmartphone(ControlButtonBase& button)
        : ControlButtonImpl(button, Presence::Hidden)
    {
        on_text_changed();
    }

    void on_text_changed() final
    {
        const platform::WindowHandle window = window_of(button());
        liba::log() << "Setting gext of hwnd=" << static_cast<int>(window) << " to {"
                    << button().text() << "\n";
        platform::SetWindowText(window, button().text());
    }
};

/// With nothing to tap it with, a Smartphone's button is only an entry.
class ControlButtonImplMenuSmartphone : public ControlButtonImplMenu {
public:
    explicit ControlButtonImplMenuSmartphone(ControlButtonBase& button,
                                             std::u16string_view group = {})
        : ControlButtonImplMenu(button, Presence::Hidden, group)
    {}
};

class ControlButtonCloseSmartphone final : public ControlButtonImplMenuSmartphone {
public:
    using ControlButtonImplMenuSmartphone::ControlButtonImplMenuSmartphone;

    void on_click() override { post_close(button(), u"ControlButtonCloseSmartphone"); }
};

class ControlCheckBoxImplMenuSmartphone final : public ControlButtonImplMenuSmartphone {
public:
    explicit ControlCheckBoxImplMenuSmartphone(ControlCheckBox& box)
        : ControlButtonImplMenuSmartphone(box)
        , box_(box)
    {}

private:
    MenuItem describe() override
    {
        MenuItem item = ControlButtonImplMenuSmartphone::describe();
        item.checked = box_.is_checked();
        return item;
    }

    const ControlCheckBox& box_;
};

Behaviour plain(ControlButtonBase& button, Presence presence)
{
    return std::make_unique<ControlButtonImpl>(button, presence);
}

/// Only a member has a name to be its command, and one that wants no focus is decoration.
bool wants_entry(const ControlButtonBase& button)
{
    return button.mode() == ControlMode::Member && button.Control::want_focus();
}

Behaviour make_for_smartphone(ControlButtonBase& button)
{
    switch (button.action()) {
    case Action::Nothing:
        if (!wants_entry(button))
            return plain(button, Presence::Shown);
        return std::make_unique<ControlButtonImplMenuSmartphone>(button);
    case Action::Caption:
        return std::make_unique<ControlButtonImplCaptionSmartphone>(button);
    case Action::ButtonClose:
        return std::make_unique<ControlButtonCloseSmartphone>(button);
    case Action::ButtonOk:
    case Action::ButtonYes:
        return std::make_unique<ControlButtonImplMenuSmartphone>(button, menu_group::ok);
    case Action::ButtonCancel:
        return std::make_unique<ControlButtonImplMenuSmartphone>(button, menu_group::menu);
    case Action::ButtonNoMenu:
        return plain(button, Presence::Focusable);
    default:
        return plain(button, Presence::Hidden);
    }
}

Behaviour make_answer_for_pocket_pc(ControlButtonBase& button, std::u16string_view group)
{
    if (!static_capability_has_softkeys())
        return plain(button, Presence::Focusable);
    return std::make_unique<ControlButtonImplMenu5Pocket>(button, Presence::Focusable, group);
}

Behaviour make_for_pocket_pc(ControlButtonBase& button)
{
    switch (button.action()) {
    case Action::Nothing:
    case Action::ButtonMinimize:
    case Action::ButtonMaximize:
    case Action::ButtonNoMenu:
        return plain(button, Presence::Focusable);
    case Action::Caption:
        return std::make_unique<ControlButtonImplCaptionPocket>(button);
    case Action::ButtonClose:
        return std::make_unique<ControlButtonImplClosePocket>(button);
    case Action::ButtonOk:
        if (static_capability_has_softkeys())
            return std::make_unique<ControlButtonImplMenu5PocketOK>(button);
        return std::make_unique<ControlButtonImplOKPocket>(button);
    case Action::ButtonCancel:
        return make_answer_for_pocket_pc(button, menu_group::menu);
    case Action::ButtonYes:
        return make_answer_for_pocket_pc(button, menu_group::ok);
    default:
        return plain(button, Presence::Hidden);
    }
}

} // namespace

Behaviour make_button_impl(ControlButtonBase& button)
{
    return static_capability_is_smartphone() ? make_for_smartphone(button)
                                             : make_for_pocket_pc(button);
}

Behaviour make_check_box_impl(ControlCheckBox& box)
{
    if (!static_capability_is_smartphone() || box.action() == Action::ButtonNoMenu)
        return plain(box, Presence::Focusable);
    if (!wants_entry(box))
        return plain(box, Presence::Shown);
    return std::make_unique<ControlCheckBoxImplMenuSmartphone>(box);
}

} // namespace skinner
