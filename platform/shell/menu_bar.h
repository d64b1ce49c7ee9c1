#pragma once

#include "platform/messages/message.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

struct BarButton {
    std::u16string text; ///< As in MenuEntry.
    int command = 0;
    bool enabled = true;
    /// Pressing it sends InitMenuPopup, for the owner to fill the Menu, and opens that menu.
    bool has_menu = false;
    bool separator_after = false;

    bool operator==(const BarButton&) const = default;
};

/// What the bar at the foot of the screen offers while its owner is the foreground window: a row
/// of buttons on a Pocket PC of version 4, elsewhere two soft keys. The owner gets Command for each
/// button and menu entry that is chosen. Belongs to the window system's thread.
class MenuBar {
public:
    /// Null when there is no shell, or no such window.
    [[nodiscard]] static std::unique_ptr<MenuBar> create(WindowHandle owner);

    MenuBar(const MenuBar&) = delete;
    MenuBar& operator=(const MenuBar&) = delete;
    ~MenuBar();

    /// Also cancels a menu that the owner has open, since what it offers may no longer apply.
    void set_buttons(std::vector<BarButton> buttons);
    void show(bool shown);

    /// From now on the Back key comes to the owner as HotKeyDown and HotKeyUp.
    void override_back_key() { overrides_back_key_ = true; }

    [[nodiscard]] WindowHandle owner() const { return owner_; }
    [[nodiscard]] const std::vector<BarButton>& buttons() const { return buttons_; }
    [[nodiscard]] bool is_shown() const { return is_shown_; }
    [[nodiscard]] bool overrides_back_key() const { return overrides_back_key_; }

private:
    explicit MenuBar(WindowHandle owner);

    WindowHandle owner_;
    std::vector<BarButton> buttons_;
    bool is_shown_ = true;
    bool overrides_back_key_ = false;
};

} // namespace platform
