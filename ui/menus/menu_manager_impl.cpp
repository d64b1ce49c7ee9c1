#include "ui/menus/menu_manager_impl.h"

#include "platform/windows/window.h"
#include "ui/form.h"
#include "ui/menus/menu_manager_impl_pocket.h"
#include "ui/menus/menu_manager_impl_smartphone.h"
#include "ui/system/edition.h"

#include <utility>

namespace skinner {

void MenuManagerImpl::set_dirty(Form& form)
{
    // The change may not have come from one of the form's messages. This one brings an update
    // about before any more input can reach the stale bar.
    if (!std::exchange(dirty_, true))
        platform::PostMessage({.window = form.window(), .id = platform::MessageId::Null});
}

void MenuManagerImpl::update(Form& form)
{
    if (!std::exchange(dirty_, false))
        return;
    if (!bar_ && platform::IsWindowVisible(form.window()))
        bar_ = build(form);
    if (bar_)
        bar_->set_buttons(make_buttons(form));
}

void MenuManagerImpl::set_visible(Form& form, bool shown)
{
    if (shown)
        set_dirty(form);
    if (bar_)
        bar_->show(shown);
}

std::unique_ptr<MenuManagerImpl> make_menu_manager_impl()
{
    using Mode = MenuManagerImplPocket::Mode;
    if (static_capability_is_smartphone())
        return std::make_unique<MenuManagerImplSmartphone>();
    return std::make_unique<MenuManagerImplPocket>(
        static_capability_has_softkeys() ? Mode::SoftButtons : Mode::Toolbar);
}

} // namespace skinner
