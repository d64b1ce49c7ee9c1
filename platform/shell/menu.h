#pragma once

#include "platform/drawing/font.h"
#include "platform/messages/message.h"

#include <string>
#include <vector>

// These calls belong to the window system's thread.

namespace platform {

struct MenuEntry;
using Menu = std::vector<MenuEntry>;

struct MenuEntry {
    /// '&' marks the next character as the entry's key, and "&&" is an ampersand. What follows a
    /// tab stands at the far end.
    std::u16string text;
    int command = 0;
    bool enabled = true;
    bool checked = false;
    bool separator_after = false;
    Menu sub_menu; ///< An entry that has one opens it, and has no command.
};

/// Which point of a menu lies at the point that it is opened at.
struct MenuAlignment {
    HAlignment horizontal = HAlignment::Left;
    VAlignment vertical = VAlignment::Top;
};

/// Shows `menu` as near to `point`, on the screen, as the work area allows, and handles messages
/// until it closes. Returns the chosen command, or 0: when the user cancels, when `owner` is
/// hidden, disabled, destroyed or no longer in front, when the device is switched off or a modal
/// loop of the program's is to end (see set_modal_end_message), and at once when the menu is empty
/// or something modal of the shell's is open already.
[[nodiscard]] int TrackPopupMenuEx(const Menu& menu, Point point, MenuAlignment alignment,
                                   WindowHandle owner);

/// Cancels the menu that `owner` has open, if any.
void EndMenu(WindowHandle owner);

} // namespace platform
