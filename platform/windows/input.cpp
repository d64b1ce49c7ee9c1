/*
 * Turns what the user does into Input records and queues them in the inbox, so no window hears of
 * anything from here. The stylus and key functions post one record each, and the gestures are
 * built out of them. GetKeyState and SHRecognizeGesture go the other way: they ask the router,
 * which answers from the input that it routed last.
 */
#include "platform/windows/input.h"

#include "platform/text/unicode.h"
#include "platform/windows/internal/system_state.h"

namespace platform {
namespace {

void post_stylus(MessageId id, Point point, Press press = Press::Timed)
{
    inbox().post(Input{.message = {.id = id, .point = point}, .press = press});
}

void touch(Point point, Press press)
{
    stylus_down(point, press);
    stylus_up(point);
}

char16_t character_of(VirtualKey key)
{
    switch (key) {
    case VirtualKey::Backspace:
    case VirtualKey::Tab:
    case VirtualKey::Return:
    case VirtualKey::Escape:
    case VirtualKey::Space:
        return static_cast<char16_t>(key);
    default:
        return 0;
    }
}

void type_character(char16_t character)
{
    // A line break goes out as Return with that key's own value as its character, not as u'\n'.
    if (character == u'\n' || character == u'\t') {
        press_key(character == u'\n' ? VirtualKey::Return : VirtualKey::Tab);
        return;
    }
    key_down(key_for(character), character);
    key_up(key_for(character));
}

} // namespace

bool GetKeyState(VirtualKey modifier)
{
    const Modifiers& down = system_state().router.modifiers();
    return (modifier == VirtualKey::Shift && down.shift) ||
           (modifier == VirtualKey::Control && down.control) ||
           (modifier == VirtualKey::Alt && down.alt);
}

bool SHRecognizeGesture()
{
    return system_state().router.recognize_hold();
}

void stylus_down(Point point, Press press)
{
    post_stylus(MessageId::LButtonDown, point, press);
}

void stylus_move(Point point)
{
    post_stylus(MessageId::MouseMove, point);
}

void stylus_up(Point point)
{
    post_stylus(MessageId::LButtonUp, point);
}

void key_down(VirtualKey key, char16_t character, Modifiers modifiers)
{
    inbox().post(Input{{.id = MessageId::KeyDown, .key = key, .character = character}, modifiers});
}

void key_up(VirtualKey key, Modifiers modifiers)
{
    inbox().post(Input{{.id = MessageId::KeyUp, .key = key}, modifiers});
}

void tap(Point point)
{
    touch(point, Press::Tap);
}

void double_tap(Point point)
{
    touch(point, Press::Tap);
    // Counts as the second however late it comes, but the router still wants it near the first.
    touch(point, Press::SecondTap);
}

void hold(Point point)
{
    touch(point, Press::Hold);
}

void drag(Point from, Point to)
{
    constexpr int steps = 8;
    // Tap keeps a drag from being taken for a hold or for the second half of a double tap.
    stylus_down(from, Press::Tap);
    for (int step = 1; step <= steps; ++step) {
        // Multiplying first makes the last move end on `to`: over a distance of 20, step 8 goes
        // 160 / 8 = 20, while 8 steps of 20 / 8 = 2 would end at 16.
        const Point way = (to - from) * step;
        stylus_move(from + Point{way.x / steps, way.y / steps});
    }
    stylus_up(to);
}

void press_key(VirtualKey key, Modifiers modifiers)
{
    key_down(key, character_of(key), modifiers);
    key_up(key, modifiers);
}

void type_text(std::u16string_view text)
{
    while (!text.empty()) {
        const std::u16string units(take_character(text));
        // A character of two UTF-16 units, such as U+1F600, does not fit the one unit of a key
        // message.
        if (units.size() == 1)
            type_character(units.front());
        else
            inbox().post(Input{{.id = MessageId::Composition, .text = units}});
    }
}

} // namespace platform
