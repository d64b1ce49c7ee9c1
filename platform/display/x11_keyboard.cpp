/*
 * Turns X key events into key_down(), key_up() and type_text() calls. A press is matched to a
 * virtual key by its symbol, its text comes from the input method, and the key is remembered by
 * key code until its release or the loss of focus. That memory keeps presses and releases paired.
 * Without an input method, plain Xlib lookup supplies the text. Events must have passed
 * XFilterEvent first, so that the input method gets to compose.
 */
#include "platform/display/x11_keyboard.h"

#include "platform/text/unicode.h"
#include "platform/windows/input.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>

#include <array>
#include <utility>

namespace platform {
namespace {

struct NamedKey {
    VirtualKey key;
    KeySym symbol;
    // XK_VoidSymbol stands for no real key. With NoSymbol here, a key without a symbol would pass
    // for the first entry, SoftLeft.
    KeySym twin = XK_VoidSymbol;
};

constexpr std::array named_keys{
    NamedKey{VirtualKey::SoftLeft, XK_F1},
    NamedKey{VirtualKey::SoftRight, XK_F2},
    NamedKey{VirtualKey::Escape, XK_Escape},
    NamedKey{VirtualKey::Backspace, XK_BackSpace},
    NamedKey{VirtualKey::Apps, XK_Menu},
    NamedKey{VirtualKey::Tab, XK_Tab, XK_ISO_Left_Tab},
    NamedKey{VirtualKey::Return, XK_Return, XK_KP_Enter},
    NamedKey{VirtualKey::Left, XK_Left, XK_KP_Left},
    NamedKey{VirtualKey::Right, XK_Right, XK_KP_Right},
    NamedKey{VirtualKey::Up, XK_Up, XK_KP_Up},
    NamedKey{VirtualKey::Down, XK_Down, XK_KP_Down},
    NamedKey{VirtualKey::Home, XK_Home, XK_KP_Home},
    NamedKey{VirtualKey::End, XK_End, XK_KP_End},
    NamedKey{VirtualKey::PageUp, XK_Page_Up, XK_KP_Page_Up},
    NamedKey{VirtualKey::PageDown, XK_Page_Down, XK_KP_Page_Down},
    NamedKey{VirtualKey::Insert, XK_Insert, XK_KP_Insert},
    NamedKey{VirtualKey::Delete, XK_Delete, XK_KP_Delete},
    NamedKey{VirtualKey::Shift, XK_Shift_L, XK_Shift_R},
    NamedKey{VirtualKey::Control, XK_Control_L, XK_Control_R},
    NamedKey{VirtualKey::Alt, XK_Alt_L, XK_Alt_R},
};

VirtualKey key_of(XKeyEvent& event)
{
    KeySym symbol = NoSymbol;
    // The symbol reflects the modifiers: the keypad's 4 gives XK_KP_Left with Num Lock off, which
    // named_keys maps to Left, and XK_KP_4 with it on, which goes to key_for().
    XLookupString(&event, nullptr, 0, &symbol, nullptr);
    for (const NamedKey& named : named_keys) {
        if (symbol == named.symbol || symbol == named.twin)
            return named.key;
    }
    // Control+C must copy in a Cyrillic layout too, so the key's other layouts have a say.
    VirtualKey key = key_for(symbol);
    for (int layout = 0; layout < XkbNumKbdGroups && key == VirtualKey::Unknown; ++layout)
        key = key_for(XkbKeycodeToKeysym(event.display, event.keycode, layout, 0));
    return key;
}

XIM open_input_method(::Display* display)
{
    // The user's own, or else the one built into Xlib, which knows dead keys and Compose.
    for (const char* choice : {"", "@im=none"}) {
        XSetLocaleModifiers(choice);
        if (XIM method = XOpenIM(display, nullptr, nullptr, nullptr))
            return method;
    }
    return nullptr;
}

} // namespace

X11Keyboard::X11Keyboard(const X11Connection& connection, ::Window window)
    : method_(open_input_method(connection.get()))
{
    // A held key then repeats its presses only. Otherwise X sends a release before each repeat,
    // and key_up() would be called while the key is still down.
    XkbSetDetectableAutoRepeat(connection.get(), True, nullptr);
    if (!method_)
        return;
    context_ = XCreateIC(method_, XNInputStyle, XIMPreeditNothing | XIMStatusNothing,
                         XNClientWindow, window, XNFocusWindow, window, nullptr);

    // When the input method's server goes, Xlib frees both.
    XIMCallback on_destroyed{reinterpret_cast<XPointer>(this), [](XIM, XPointer self, XPointer) {
                                 auto* keyboard = reinterpret_cast<X11Keyboard*>(self);
                                 keyboard->method_ = nullptr;
                                 keyboard->context_ = nullptr;
                             }};
    XSetIMValues(method_, XNDestroyCallback, &on_destroyed, nullptr);
}

X11Keyboard::~X11Keyboard()
{
    // The context belongs to the method and goes first. Both are null if the destroy callback has
    // run, so neither is freed twice.
    if (context_)
        XDestroyIC(context_);
    if (method_)
        XCloseIM(method_);
}

void X11Keyboard::on_key(XKeyEvent& event)
{
    const Modifiers modifiers{.shift = (event.state & ShiftMask) != 0,
                              .control = (event.state & ControlMask) != 0,
                              .alt = (event.state & Mod1Mask) != 0};
    if (event.type == KeyRelease) {
        // Not a key that went down elsewhere, such as the Return that started the program.
        if (const auto held = held_keys_.extract(event.keycode))
            key_up(held.mapped(), modifiers);
        return;
    }

    const VirtualKey key = key_of(event);
    // Shortcuts yield no character, and Delete's would be the control character U+007F.
    const bool is_command = modifiers.control || modifiers.alt || key == VirtualKey::Delete;
    const std::u16string text = is_command ? std::u16string() : text_of(event);
    // What an input method has composed comes from no key, and no release follows.
    if (event.keycode == 0 || text.size() > 1) {
        // A character outside the basic plane is two UTF-16 units, so it comes here too; its later
        // release finds no held key and is ignored.
        type_text(text);
        return;
    }
    // The release reports this stored key instead of looking it up again, as the layout may have
    // changed by then.
    held_keys_[event.keycode] = key;
    key_down(key, text.empty() ? u'\0' : text.front(), modifiers);
}

void X11Keyboard::on_focus(bool has_focus)
{
    if (context_)
        (has_focus ? XSetICFocus : XUnsetICFocus)(context_);
    if (has_focus)
        return;
    // Their releases will go to another window.
    for (const auto& [code, key] : std::exchange(held_keys_, {}))
        key_up(key);
}

std::u16string X11Keyboard::text_of(XKeyEvent& press) const
{
    constexpr int longest_text = 1024;
    // Zeroed, and filled to one byte short of the end, so the text is terminated even when the
    // lookup writes nothing.
    std::array<char, longest_text> bytes{};
    if (!context_) {
        XLookupString(&press, bytes.data(), longest_text - 1, nullptr, nullptr);
    } else {
        Status status = 0;
        Xutf8LookupString(context_, &press, bytes.data(), longest_text - 1, nullptr, &status);
    }
    return from_utf8(bytes.data());
}

} // namespace platform
