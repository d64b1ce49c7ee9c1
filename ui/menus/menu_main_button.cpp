#include "ui/menus/menu_main_button.h"

#include "ui/form.h"

namespace skinner {

MenuMainButton::MenuMainButton(Form& form, std::u16string_view name,
                               std::u16string_view default_text, int order,
                               std::u16string_view group)
    : Control(form, name, ControlMode::NotSkinned)
    , manager_(form.menu_manager())
    , text_(default_text)
    , group_(group)
{
    Control::set_z_order(order);
    Control::set_want_focus(false);
    translate_text();
    manager_.add_item(*this);
}

MenuMainButton::~MenuMainButton()
{
    manager_.remove_item(*this);
}

MenuItem MenuMainButton::describe()
{
    MenuItem item(name(), text_);
    item.enabled = is_enabled();
    item.owner = this;
    return item;
}

std::u16string MenuMainButton::group() const
{
    return group_.empty() ? name() : group_;
}

void MenuMainButton::on_visible_changed(bool shown)
{
    if (shown)
        manager_.add_item(*this);
    else
        manager_.remove_item(*this);
}

void MenuMainButton::on_enabled_changed(bool /*enabled*/)
{
    manager_.invalidate();
}

void MenuMainButton::load_properties()
{
    translate_text();
    manager_.invalidate();
}

void MenuMainButton::translate_text()
{
    if (!text_.empty())
        text_ = translate(name(), text_);
}

} // namespace skinner
