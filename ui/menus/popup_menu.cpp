#include "ui/menus/popup_menu.h"

#include "platform/windows/window.h"
#include "ui/form.h"

namespace skinner {
namespace {

void append_menu_item(const MenuItem& item, platform::Menu& menu,
                      std::vector<MenuCommand>& commands, bool is_last)
{
    platform::MenuEntry entry{
        .text = item.accelerator.empty() ? item.text : item.text + u'\t' + item.accelerator,
        .enabled = item.enabled,
        .checked = item.checked,
        .separator_after = item.separator_after && !is_last,
    };
    if (item.sub_items.empty()) {
        entry.command = static_cast<int>(commands.size());
        commands.emplace_back(item);
    } else {
        append_menu_items(item.sub_items, entry.sub_menu, commands);
    }
    menu.push_back(std::move(entry));
}

} // namespace

MenuCommand::MenuCommand(const MenuItem& item)
    : id_(item.id)
    , owner_(item.owner)
{
    if (owner_)
        owner_alive_ = owner_->watch();
}

void MenuCommand::send() const
{
    const NamedCommand command = id_;
    if (Listener* receiver = owner())
        receiver->on_command(command);
}

void append_menu_items(const VBCollection& items, platform::Menu& menu,
                       std::vector<MenuCommand>& commands)
{
    for (int index = 0; index < items.count(); ++index)
        append_menu_item(items[index], menu, commands, index == items.count() - 1);
}

MenuCommand track_popup_menu(Form& form, const VBCollection& items, Point point,
                             platform::MenuAlignment alignment)
{
    // Number 0 is the answer when nothing is chosen.
    std::vector<MenuCommand> commands(1);
    platform::Menu menu;
    append_menu_items(items, menu, commands);

    // A rebuild of the bar that is due would otherwise close the menu as soon as it opens.
    form.impl().update_menu_bar();
    const platform::WindowHandle window = form.window();
    const Point on_screen = platform::ClientToScreen(window, point);
    return commands[platform::TrackPopupMenuEx(menu, on_screen, alignment, window)];
}

MenuCommand track_popup_menu_top_left(Form& form, const VBCollection& items, Point point)
{
    return track_popup_menu(form, items, point, {});
}

} // namespace skinner
