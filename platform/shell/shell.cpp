/*
 * Keeps the open menus and message boxes and decides who gets each key. The window system calls in
 * through shell_hooks, which the constructor fills and the destructor empties. When on_key returns
 * true, the shell has dealt with the message and the focus window is not to get it. held_keys_
 * records who took a key as it went down, so that its release can be matched to that.
 */
#include "platform/shell/shell.h"

#include "platform/shell/work_area.h"
#include "platform/windows/shell_hooks.h"
#include "platform/windows/window_system.h"

namespace platform {
namespace {

Shell* current_shell = nullptr;

} // namespace

Shell::Shell()
{
    current_shell = this;
    shell_hooks() = {
        .work_area = work_area,
        .on_windows_changed = [this] { on_windows_changed(); },
        .on_key = [this](const Message& message) { return on_key(message); },
        .choose = [this](std::u16string_view caption) { return choose(caption); },
        .needs_screen = [this] { return overlay() != nullptr; },
    };
    on_windows_changed();
}

Shell::~Shell()
{
    // The hooks hold `this`, so they must not outlast the shell.
    shell_hooks() = {};
    current_shell = nullptr;
}

Shell* Shell::current()
{
    return WindowSystem::is_own_thread() ? current_shell : nullptr;
}

Overlay* Shell::overlay() const
{
    return overlays_.empty() ? nullptr : overlays_.back();
}

void Shell::add(Overlay& overlay)
{
    // Closed before the new overlay is added, because open_menu looks only at the last one.
    if (Overlay* menu = open_menu())
        menu->close();
    overlays_.push_back(&overlay);
}

void Shell::remove(Overlay& overlay)
{
    std::erase(overlays_, &overlay);
}

void Shell::on_windows_changed()
{
    if (Overlay* menu = open_menu(); menu && !takes_input(menu->owner()))
        menu->close();
    backdrop_.refresh();
    title_bar_.refresh();
    button_bar_.refresh();
}

bool Shell::on_key(const Message& message)
{
    const auto held = held_keys_.find(message.key);
    if (message.id == MessageId::KeyDown) {
        // A repeat that must not act is swallowed here, so it reaches neither an overlay nor the
        // program.
        if (held != held_keys_.end() && !repeats(message.key, held->second))
            return true;
        const KeyTaker taker = on_key_down(message);
        held_keys_[message.key] = taker;
        return taker != KeyTaker::FocusWindow;
    }

    KeyTaker taker = KeyTaker::FocusWindow;
    // When Escape closes a menu, its KeyUp may come with no overlay left. The recorded taker,
    // Shell, still keeps it from a program that never saw the KeyDown.
    if (message.id == MessageId::KeyUp && held != held_keys_.end())
        taker = held_keys_.extract(held).mapped();
    if (overlay())
        return true;
    if (taker == KeyTaker::BackKeyOwner)
        post_back_key(MessageId::HotKeyUp);
    return taker != KeyTaker::FocusWindow;
}

bool Shell::repeats(VirtualKey key, KeyTaker taker) const
{
    switch (key) {
    case VirtualKey::Return:
    case VirtualKey::SoftLeft:
    case VirtualKey::SoftRight:
        // One long press would go on to answer whatever it has opened.
        return false;
    case VirtualKey::Space:
    case VirtualKey::Escape:
        // These type and delete in a program, but choose and cancel in a menu.
        return taker != KeyTaker::Shell && !overlay();
    default:
        return true;
    }
}

Shell::KeyTaker Shell::on_key_down(const Message& message)
{
    if (overlay()) {
        overlay()->on_key_down(message);
        return KeyTaker::Shell;
    }
    if (message.key == VirtualKey::SoftLeft || message.key == VirtualKey::SoftRight) {
        button_bar_.press(message.key == VirtualKey::SoftLeft ? 0 : 1);
        return KeyTaker::Shell;
    }
    if (message.key == VirtualKey::Escape && button_bar_.back_key_owner() != no_window) {
        post_back_key(MessageId::HotKeyDown);
        return KeyTaker::BackKeyOwner;
    }
    return KeyTaker::FocusWindow;
}

void Shell::post_back_key(MessageId id) const
{
    // The owner is looked up for each message, so nothing is posted if there is none by the time
    // the key is released.
    if (const WindowHandle owner = button_bar_.back_key_owner(); owner != no_window)
        PostMessage({.window = owner, .id = id, .key = VirtualKey::Escape});
}

bool Shell::choose(std::u16string_view caption)
{
    if (overlay() && overlay()->choose(caption))
        return true;
    const bool is_under_message_box = overlay() && !open_menu();
    // Looked up before the menu is closed, so a caption that no button bears leaves the menu open.
    // A message box blocks the buttons altogether.
    const std::optional<size_t> button = button_bar_.find(caption);
    if (is_under_message_box || !button)
        return false;
    if (Overlay* menu = open_menu())
        menu->close();
    button_bar_.press(*button);
    return true;
}

Overlay* Shell::open_menu() const
{
    // An overlay without an owner is a message box, which is not to be closed like a menu.
    return overlay() && overlay()->owner() != no_window ? overlay() : nullptr;
}

bool takes_input(WindowHandle window)
{
    return window == GetForegroundWindow() && IsWindowEnabled(window);
}

} // namespace platform
