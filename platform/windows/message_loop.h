#pragma once

#include "platform/messages/message.h"

#include <functional>

// These calls need a WindowSystem and belong to its thread, unless they say otherwise. Loops may
// nest to any depth.

namespace platform {

/// Sleeps until there is a message: posted ones first, then input, then timers. Windows are painted
/// ahead of the timers. With a filter, only posted messages are looked at and all else waits.
/// Nothing once the device is switched off.
[[nodiscard]] std::optional<Message> GetMessage(const MessageFilter& filter = {});

/// As GetMessage, but nothing where that would sleep. The message is removed.
[[nodiscard]] std::optional<Message> PeekMessage(const MessageFilter& filter = {});

/// For a posted message that is certain to come: waits for it even when the device is switched off.
[[nodiscard]] Message await_message(const MessageFilter& filter);

/// Posts the Char of a KeyDown that has a character.
void TranslateMessage(const Message& message);
void DispatchMessage(const Message& message);

/// Names the message that ends the program's own modal loops. The loops of menus and message boxes
/// run inside those, and leave such a message to them. None is named at first.
void set_modal_end_message(MessageId id);
[[nodiscard]] bool ends_modal_loop(const Message& message);

/// Handles messages, nested loops included, until the next thing to do would be to sleep.
void run_until_idle();

/// Runs `step` on the window system's thread once all input and posted messages are dealt with and
/// the screen is painted, in whichever loop is then the innermost. Steps run in order, and the
/// device comes to rest again between two. Any thread may call. A step is dropped if the device is
/// switched off first.
void when_idle(std::function<void()> step);

/// Ends every message loop, now and for the life of the window system. Any thread may call, and so
/// may a signal handler.
void switch_off();
[[nodiscard]] bool is_switched_off();

} // namespace platform
