/*
 * Opens a menu as an overlay that runs its own message loop, so the caller waits until a choice or
 * a cancel; EndMenu, called from a handler meanwhile, reaches that overlay through the shell.
 */
#include "platform/shell/menu.h"

#include "platform/shell/shell.h"
#include "platform/shell/views/menu_overlay.h"

namespace platform {

int TrackPopupMenuEx(const Menu& menu, Point point, MenuAlignment alignment, WindowHandle owner)
{
    const Shell* shell = Shell::current();
    if (!shell || shell->overlay() || menu.empty() || !takes_input(owner))
        return 0;
    MenuOverlay overlay(menu, point, alignment, owner);
    overlay.run();
    return overlay.command();
}

void EndMenu(WindowHandle owner)
{
    const Shell* shell = Shell::current();
    if (shell && shell->overlay() && shell->overlay()->owner() == owner)
        shell->overlay()->close();
}

} // namespace platform
