#pragma once

#include "platform/messages/message.h"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace platform {

/// The messages that wait for one thread, in the order they were posted. Any thread may call. The
/// queue must outlive all who post to it, so a worker owns its queue as a member.
class MessageQueue {
public:
    void post(Message message);

    /// Lets get() give up where it would wait, now and ever after. Nothing posted is lost by it.
    void post_quit();

    /// Takes the oldest message that matches, sleeping until there is one. Nothing after
    /// post_quit(), once no such message is left.
    [[nodiscard]] std::optional<Message> get(const MessageFilter& filter = {});

    /// As get(), but never waits.
    [[nodiscard]] std::optional<Message> peek(const MessageFilter& filter = {});

    [[nodiscard]] bool is_empty() const;

private:
    std::optional<Message> take(const MessageFilter& filter);

    mutable std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<Message> messages_;
    bool has_quit_ = false;
};

} // namespace platform
