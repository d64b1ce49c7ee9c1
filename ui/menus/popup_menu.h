#pragma once

#include "platform/shell/menu.h"
#include "ui/geometry.h"
#include "ui/listener.h"
#include "ui/menus/menu_item.h"

namespace skinner {

class Form;

/// The command of a menu entry, and who is to receive it. It may outlive the receiver.
class MenuCommand {
public:
    /// Nothing chosen: an empty id, and no owner.
    MenuCommand() = default;
    explicit MenuCommand(const MenuItem& item);

    [[nodiscard]] const std::u16string& id() const { return id_; }
    /// Null when the entry had none, or the owner has been destroyed since.
    [[nodiscard]] Listener* owner() const { return owner_alive_ ? owner_ : nullptr; }

    /// Raises `on_command` on the owner, if any. The handler may destroy this object.
    void send() const;

private:
    std::u16string id_;
    Listener* owner_ = nullptr;
    Lifetime::Watch owner_alive_;
};

/// Adds `items` to a system menu. The number of each new entry is the index at which its command
/// is appended to `commands`.
void append_menu_items(const VBCollection& items, platform::Menu& menu,
                       std::vector<MenuCommand>& commands);

/// Shows `items` at `point`, in the form's client coordinates, and returns what the user chose
/// without sending it. Messages are handled meanwhile. If the form is hidden, disabled or
/// destroyed, or its bar is rebuilt, the menu closes with nothing chosen.
[[nodiscard]] MenuCommand track_popup_menu(Form& form, const VBCollection& items, Point point,
                                           platform::MenuAlignment alignment);

/// The same, with the menu's top left corner at `point`.
[[nodiscard]] MenuCommand track_popup_menu_top_left(Form& form, const VBCollection& items,
                                                    Point point);

} // namespace skinner
