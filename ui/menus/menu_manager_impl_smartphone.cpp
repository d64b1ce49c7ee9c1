#include "ui/menus/menu_manager_impl_smartphone.h"

#include "base/diagnostics/log.h"
#include "platform/shell/shell_calls.h"
#include "platform/text/unicode.h"
#include "platform/windows/window.h"
#include "ui/form.h"
#include "ui/menus/menu_manager.h"
#include "ui/menus/popup_menu.h"
#include "ui/system/edition.h"

#include <utility>

namespace skinner {
namespace {

constexpr int left_key_command = 18201;
constexpr int right_key_command = 18200;

bool is_edit_window(platform::WindowHandle window)
{
    const std::u16string name = platform::GetClassName(window);
    return platform::equal_ignoring_case(name, u"EDIT") ||
           platform::equal_ignoring_case(name, u"CAPEDIT");
}

} // namespace

void MenuManagerImplSmartphone::on_command(Form& form, const platform::Message& message)
{
    const bool is_left = message.number == left_key_command;
    if (!is_left && message.number != right_key_command)
        return;

    const MenuManager& manager = form.menu_manager();
    const MenuItem key = is_left ? manager.left_soft_key() : manager.right_soft_key();
    if (key.sub_items.empty()) {
        if (key.enabled)
            MenuCommand(key).send();
        return;
    }

    const Size area = work_area().size();
    const MenuCommand chosen =
        track_popup_menu(form, key.sub_items, {is_left ? 0 : area.width, area.height + 1},
                         {is_left ? platform::HAlignment::Left : platform::HAlignment::Right,
                          platform::VAlignment::Bottom});
    if (!chosen.id().empty())
        chosen.send();
}

void MenuManagerImplSmartphone::on_hotkey(Form& form, const platform::Message& message)
{
    if (message.key != platform::VirtualKey::Escape)
        return;
    if (is_edit_window(platform::GetFocus()))
        platform::SHSendBackToFocusWindow(message);
    else if (message.id == platform::MessageId::HotKeyUp)
        on_back_released(form);
    else
        on_back_pressed(form);
}

std::unique_ptr<platform::MenuBar> MenuManagerImplSmartphone::build(Form& form)
{
    std::unique_ptr<platform::MenuBar> new_bar = platform::MenuBar::create(form.window());
    if (new_bar)
        new_bar->override_back_key();
    return new_bar;
}

std::vector<platform::BarButton> MenuManagerImplSmartphone::make_buttons(Form& form)
{
    const MenuManager& manager = form.menu_manager();
    return {{.text = manager.left_soft_key().text, .command = left_key_command},
            {.text = manager.right_soft_key().text, .command = right_key_command}};
}

void MenuManagerImplSmartphone::on_back_pressed(Form& form)
{
    const auto alive = form.watch();
    const bool took_escape = form.on_key_down(KeyCode::Escape);
    const bool took_backspace = alive && form.on_key_down(KeyCode::Backspace);
    if (!alive)
        return;
    back_pending_ = !took_escape && !took_backspace && !form.parent();
    if (back_pending_)
        liba::log() << u"want_to_go_back = true\n";
}

void MenuManagerImplSmartphone::on_back_released(Form& form)
{
    const bool goes_back = std::exchange(back_pending_, false);
    const auto alive = form.watch();
    form.on_key_up(KeyCode::Escape);
    if (alive)
        form.on_key_up(KeyCode::Backspace);
    if (alive && goes_back) {
        liba::log() << u"SHSendBackToFocusWindow\n";
        platform::SHNavigateBack();
    }
}

} // namespace skinner
