#pragma once

#include "platform/shell/views/backdrop.h"
#include "platform/shell/views/button_bar.h"
#include "platform/shell/views/overlay.h"
#include "platform/shell/views/title_bar.h"

#include <map>

namespace platform {

/// Everything on the screen that is not the program's: the two bars, the backdrop, menus and
/// message boxes. There is one at a time, within the life and on the thread of a WindowSystem.
class Shell {
public:
    Shell();
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;
    ~Shell();

    /// Null when there is none, and on any other thread.
    [[nodiscard]] static Shell* current();

    [[nodiscard]] TitleBar& title_bar() { return title_bar_; }
    [[nodiscard]] ButtonBar& button_bar() { return button_bar_; }

    /// The menu or message box that has the input, or null. A menu has nothing over or under it.
    [[nodiscard]] Overlay* overlay() const;
    void add(Overlay& overlay);
    void remove(Overlay& overlay);

    [[nodiscard]] bool is_input_panel_up() const { return is_input_panel_up_; }
    void set_input_panel_up(bool up) { is_input_panel_up_ = up; }

private:
    /// Who gets a key, from the time it goes down until it is up again.
    enum class KeyTaker { FocusWindow, Shell, BackKeyOwner };

    void on_windows_changed();
    [[nodiscard]] bool on_key(const Message& message);
    /// Whether a key that is being held acts again.
    [[nodiscard]] bool repeats(VirtualKey key, KeyTaker taker) const;
    [[nodiscard]] KeyTaker on_key_down(const Message& message);
    void post_back_key(MessageId id) const;
    [[nodiscard]] bool choose(std::u16string_view caption);
    [[nodiscard]] Overlay* open_menu() const;

    Backdrop backdrop_;
    TitleBar title_bar_;
    ButtonBar button_bar_;
    std::vector<Overlay*> overlays_;
    std::map<VirtualKey, KeyTaker> held_keys_;
    bool is_input_panel_up_ = false;
};

/// Whether `window` is in a state to have a menu open.
[[nodiscard]] bool takes_input(WindowHandle window);

} // namespace platform
