/*
 * Posted messages wait in one deque, guarded by a mutex. A reader takes the first that its filter
 * accepts, so messages it skips keep their order for later calls.
 */
#include "platform/messages/message_queue.h"

#include <algorithm>

namespace platform {

void MessageQueue::post(Message message)
{
    // Notifies under the lock: the message may be the one that lets the owner destroy the queue.
    const std::lock_guard lock(mutex_);
    messages_.push_back(std::move(message));
    // Wakes all waiters, since their filters may differ and one alone might not want this message.
    posted_.notify_all();
}

void MessageQueue::post_quit()
{
    const std::lock_guard lock(mutex_);
    has_quit_ = true;
    posted_.notify_all();
}

std::optional<Message> MessageQueue::get(const MessageFilter& filter)
{
    std::unique_lock lock(mutex_);
    while (true) {
        // Searches before it heeds the quit flag: with two matches left after post_quit(), two
        // calls return them and the third returns nothing.
        if (auto message = take(filter); message || has_quit_)
            return message;
        posted_.wait(lock);
    }
}

std::optional<Message> MessageQueue::peek(const MessageFilter& filter)
{
    const std::lock_guard lock(mutex_);
    return take(filter);
}

bool MessageQueue::is_empty() const
{
    const std::lock_guard lock(mutex_);
    return messages_.empty();
}

std::optional<Message> MessageQueue::take(const MessageFilter& filter)
{
    const auto found = std::find_if(messages_.begin(), messages_.end(),
                                    [&](const Message& each) { return filter.matches(each); });
    if (found == messages_.end())
        return std::nullopt;
    Message message = std::move(*found);
    messages_.erase(found);
    return message;
}

} // namespace platform
