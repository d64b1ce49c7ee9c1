/*
 * Carries messages, inputs and steps to the thread that called open. Posting queues them under the
 * mutex and rings the wake-up, which ends the receiver's sleep so that it can take them out. While
 * the inbox is closed, what is posted is dropped.
 */
#include "platform/windows/internal/inbox.h"

#include <algorithm>

namespace platform {
namespace {

template <typename T>
T take_front(std::deque<T>& queue)
{
    T front = std::move(queue.front());
    queue.pop_front();
    return front;
}

} // namespace

void Inbox::open()
{
    is_switched_off_ = false;
    receiver_ = std::this_thread::get_id();
}

void Inbox::close()
{
    const std::lock_guard lock(mutex_);
    // Done under the lock that post holds while it checks is_open, so nothing can be queued behind
    // the clearing below.
    receiver_ = std::thread::id{};
    while (messages_.peek()) {
    }
    inputs_.clear();
    steps_.clear();
}

bool Inbox::post(Message message)
{
    const std::lock_guard lock(mutex_);
    if (!is_open())
        return false;
    messages_.post(std::move(message));
    wake_up_.ring();
    return true;
}

void Inbox::post(Input input)
{
    const std::lock_guard lock(mutex_);
    if (is_open())
        inputs_.push_back(std::move(input));
    wake_up_.ring();
}

void Inbox::post(std::function<void()> step)
{
    const std::lock_guard lock(mutex_);
    if (is_open())
        steps_.push_back(std::move(step));
    wake_up_.ring();
}

void Inbox::switch_off()
{
    // Takes no lock, since a signal may have interrupted the very thread that holds it. The flag
    // is set before the ring, so that a woken sleeper finds it.
    is_switched_off_ = true;
    wake_up_.ring();
}

std::optional<Message> Inbox::take_message(const MessageFilter& filter)
{
    return messages_.peek(filter);
}

std::optional<Input> Inbox::take_input()
{
    const std::lock_guard lock(mutex_);
    if (inputs_.empty())
        return std::nullopt;
    return take_front(inputs_);
}

std::function<void()> Inbox::take_step()
{
    const std::lock_guard lock(mutex_);
    // Steps come last: even an input that was posted after a step goes before it.
    if (steps_.empty() || !inputs_.empty() || !messages_.is_empty())
        return {};
    return take_front(steps_);
}

std::optional<Input> Inbox::find_input(const std::function<bool(const Input&)>& wanted)
{
    const std::lock_guard lock(mutex_);
    // `wanted` runs with the mutex held, so it must not post to the inbox or take from it.
    const auto found = std::find_if(inputs_.begin(), inputs_.end(), wanted);
    return found == inputs_.end() ? std::nullopt : std::optional(*found);
}

Inbox& inbox()
{
    static Inbox the_inbox;
    return the_inbox;
}

} // namespace platform
