#include "ui/system/keys.h"

#include "platform/windows/input.h"

#include <algorithm>
#include <array>

namespace skinner {
namespace {

using platform::VirtualKey;

struct Key {
    VirtualKey virtual_key;
    KeyCode code;
};

constexpr auto keys = std::to_array<Key>({
    {VirtualKey::Shift, KeyCode::Shift},
    {VirtualKey::Control, KeyCode::Control},
    {VirtualKey::Alt, KeyCode::Alt},
    {VirtualKey::Left, KeyCode::Left},
    {VirtualKey::Right, KeyCode::Right},
    {VirtualKey::Up, KeyCode::Up},
    {VirtualKey::Down, KeyCode::Down},
    {VirtualKey::Escape, KeyCode::Escape},
    {VirtualKey::Return, KeyCode::Return},
    {VirtualKey::Space, KeyCode::Space},
    {VirtualKey::Backspace, KeyCode::Backspace},
    {VirtualKey::Delete, KeyCode::Delete},
    {VirtualKey::Insert, KeyCode::Insert},
    {VirtualKey::Home, KeyCode::Home},
    {VirtualKey::End, KeyCode::End},
    {VirtualKey::PageDown, KeyCode::PageDown},
    {VirtualKey::PageUp, KeyCode::PageUp},
    {VirtualKey::Tab, KeyCode::Tab},
    {VirtualKey::Apps, KeyCode::Apps},
});

/// The code of `key` in a run of keys that begins with `first`.
KeyCode in_run(VirtualKey key, Key first)
{
    const int offset = static_cast<int>(key) - static_cast<int>(first.virtual_key);
    return static_cast<KeyCode>(static_cast<int>(first.code) + offset);
}

} // namespace

KeyCode key_from_virtual_key(VirtualKey key)
{
    if (key >= VirtualKey::A && key <= VirtualKey::Z)
        return in_run(key, {VirtualKey::A, KeyCode::A});
    if (key >= VirtualKey::Digit0 && key <= VirtualKey::Digit9)
        return in_run(key, {VirtualKey::Digit0, KeyCode::Digit0});
    const auto* found = std::ranges::find(keys, key, &Key::virtual_key);
    return found != keys.end() ? found->code : KeyCode::None;
}

VirtualKey virtual_key_of(KeyCode key)
{
    const auto distance_from = [key](KeyCode first) {
        return static_cast<int>(key) - static_cast<int>(first);
    };
    if (key >= KeyCode::A && key <= KeyCode::Z)
        return platform::key_for('A' + distance_from(KeyCode::A));
    if (key >= KeyCode::Digit0 && key <= KeyCode::Digit9)
        return platform::key_for('0' + distance_from(KeyCode::Digit0));
    const auto* found = std::ranges::find(keys, key, &Key::code);
    return found != keys.end() ? found->virtual_key : VirtualKey::Unknown;
}

bool modifier_down(KeyCode key)
{
    if (key != KeyCode::Shift && key != KeyCode::Control && key != KeyCode::Alt)
        return false;
    return platform::GetKeyState(virtual_key_of(key));
}

} // namespace skinner
