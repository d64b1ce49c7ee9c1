#include "platform/windows/message_loop.h"

#include "platform/windows/internal/system_state.h"

namespace platform {
namespace {

bool is_open_to_all(const MessageFilter& filter)
{
    return !filter.window && !filter.id;
}

std::optional<Message> take_posted(const MessageFilter& filter)
{
    while (auto message = inbox().take_message(filter)) {
        if (message->window == no_window || IsWindow(message->window))
            return message;
    }
    return std::nullopt;
}

/// Routing, painting and steps can each give rise to messages that come first, so after any of
/// them the search starts again from the top.
std::optional<Message> take_next()
{
    SystemState& state = system_state();
    while (!is_switched_off()) {
        if (auto message = take_posted({}))
            return message;
        if (const auto input = inbox().take_input()) {
            if (auto message = state.router.route(*input))
                return message;
            continue;
        }
        if (!state.frame.is_valid()) {
            state.frame.repaint(state.windows);
            continue;
        }
        present_frame();
        const auto step = inbox().take_step();
        if (!step)
            return state.timers.take_due();
        step();
    }
    return std::nullopt;
}

} // namespace

std::optional<Message> GetMessage(const MessageFilter& filter)
{
    while (true) {
        if (auto message = PeekMessage(filter); message || is_switched_off())
            return message;
        inbox().sleep(is_open_to_all(filter) ? system_state().timers.next_due() : std::nullopt);
    }
}

std::optional<Message> PeekMessage(const MessageFilter& filter)
{
    if (is_switched_off())
        return std::nullopt;
    return is_open_to_all(filter) ? take_next() : take_posted(filter);
}

Message await_message(const MessageFilter& filter)
{
    while (true) {
        if (auto message = take_posted(filter))
            return std::move(*message);
        inbox().sleep();
    }
}

void TranslateMessage(const Message& message)
{
    if (message.id == MessageId::KeyDown && message.character != 0)
        PostMessage(
            {.window = message.window, .id = MessageId::Char, .character = message.character});
}

void DispatchMessage(const Message& message)
{
    SendMessage(message);
}

void set_modal_end_message(MessageId id)
{
    system_state().modal_end_message = id;
}

bool ends_modal_loop(const Message& message)
{
    return message.id == system_state().modal_end_message;
}

void run_until_idle()
{
    while (const auto message = PeekMessage()) {
        TranslateMessage(*message);
        DispatchMessage(*message);
    }
}

void when_idle(std::function<void()> step)
{
    inbox().post(std::move(step));
}

void switch_off()
{
    inbox().switch_off();
}

bool is_switched_off()
{
    return inbox().is_switched_off();
}

} // namespace platform
