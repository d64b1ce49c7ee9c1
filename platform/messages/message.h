#pragma once

#include "platform/geometry.h"
#include "platform/messages/virtual_key.h"

#include <any>
#include <optional>
#include <string>

namespace platform {

/// Names a window. No value is used twice, so a handle may safely outlive its window.
enum class WindowHandle : int {};
inline constexpr WindowHandle no_window{};

/// Each comment names the fields of Message that come with it.
enum class MessageId {
    Null,

    Destroy,
    Size, ///< `size`
    Paint,
    Close,
    Activate,      ///< `other` was in front.
    Deactivate,    ///< `other` comes to the front.
    SetFocus,      ///< `other` had the focus.
    KillFocus,     ///< `other` gets it.
    TextChanged,   ///< After SetWindowText.
    SettingChange, ///< The screen has another size. This device's never does.
    CopyData,      ///< `text`, from another process.
    Timer,         ///< `number` is the timer's id.

    KeyDown,     ///< `key`, and the `character` that TranslateMessage will make of it, or 0.
    KeyUp,       ///< `key`
    Char,        ///< `character`
    Composition, ///< `text` that is not one UTF-16 unit, such as an emoji. No key comes with it.
    HotKeyDown,  ///< `key`
    HotKeyUp,    ///< `key`

    MouseMove,          ///< `point`, in the window's coordinates; (-1, -1) once it has left.
    LButtonDown,        ///< `point`
    LButtonDoubleClick, ///< `point`. In place of the second LButtonDown of a double tap.
    LButtonUp,          ///< `point`
    CaptureChanged,     ///< `other` has the capture now.

    Command,       ///< `number` is the command; from a child window, `other` is that window.
    InitMenuPopup, ///< `number` is the button's command, `object` points to the menu.

    WaveInOpen,
    WaveInData, ///< `object` points to the buffer's header.
    WaveInClose,
    WaveOutOpen,
    WaveOutDone, ///< `object` points to the buffer's header.
    WaveOutClose,

    User = 0x400, ///< This and all above it are the program's: see user_message.
};

[[nodiscard]] constexpr MessageId user_message(int offset)
{
    return static_cast<MessageId>(static_cast<int>(MessageId::User) + offset);
}

struct Message {
    WindowHandle window = no_window; ///< None in a message to a thread.
    MessageId id = MessageId::Null;
    int number = 0;
    WindowHandle other = no_window;
    Point point;
    Size size;
    VirtualKey key = VirtualKey::Unknown;
    char16_t character = 0;
    std::u16string text;
    std::any object;

    /// What `object` points to; null unless it holds a `T*`.
    template <typename T>
    [[nodiscard]] T* pointer() const
    {
        T* const* held = std::any_cast<T*>(&object);
        return held ? *held : nullptr;
    }
};

/// Picks messages out of a queue. What is left unset matches any.
struct MessageFilter {
    std::optional<WindowHandle> window;
    std::optional<MessageId> id;

    [[nodiscard]] bool matches(const Message& message) const
    {
        return (!window || window == message.window) && (!id || id == message.id);
    }
};

} // namespace platform
