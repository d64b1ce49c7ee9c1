/*
 * Ties a window's buttons to the shell's button bar, which is told to refresh after each change.
 * The bar is registered by reference on creation and removed on destruction, and a menu of the
 * owner's is closed first.
 */
#include "platform/shell/menu_bar.h"

#include "platform/shell/menu.h"
#include "platform/shell/shell.h"

namespace platform {
namespace {

void refresh_screen()
{
    if (Shell* shell = Shell::current())
        shell->button_bar().refresh();
}

} // namespace

std::unique_ptr<MenuBar> MenuBar::create(WindowHandle owner)
{
    Shell* shell = Shell::current();
    if (!shell || !IsWindow(owner))
        return nullptr;
    std::unique_ptr<MenuBar> bar(new MenuBar(owner));
    shell->button_bar().add(*bar);
    refresh_screen();
    return bar;
}

MenuBar::MenuBar(WindowHandle owner)
    : owner_(owner)
{}

MenuBar::~MenuBar()
{
    EndMenu(owner_);
    // The shell may be gone before the bar is.
    if (Shell* shell = Shell::current())
        shell->button_bar().remove(*this);
}

void MenuBar::set_buttons(std::vector<BarButton> buttons)
{
    EndMenu(owner_);
    buttons_ = std::move(buttons);
    refresh_screen();
}

void MenuBar::show(bool shown)
{
    is_shown_ = shown;
    refresh_screen();
}

} // namespace platform
