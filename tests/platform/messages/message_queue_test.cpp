/*
 * Posts from one thread and receives in another, to check the order of messages, the end that
 * quitting brings, and filters.
 */
#include "platform/messages/message_queue.h"

#include <gtest/gtest.h>

#include <thread>

namespace platform {
namespace {

TEST(MessageQueue, DeliversAllThatWasPostedBeforeQuitInOrder)
{
    constexpr int count = 1000;
    MessageQueue queue;
    // Declared after the queue, so it is joined before the queue goes.
    std::jthread sender([&] {
        for (int number = 0; number < count; ++number)
            queue.post({.number = number});
        queue.post_quit();
    });

    int expected = 0;
    while (const auto message = queue.get())
        ASSERT_EQ(message->number, expected++);
    EXPECT_EQ(expected, count);
}

TEST(MessageQueue, AFilteredWaitLeavesTheOthersQueued)
{
    MessageQueue queue;
    int header = 0;
    queue.post({.id = MessageId::User});
    std::jthread driver([&] { queue.post({.id = MessageId::WaveInData, .object = &header}); });

    EXPECT_EQ(queue.get({.id = MessageId::WaveInData})->pointer<int>(), &header);
    queue.post_quit();
    // After the quit a filtered wait returns nothing instead of blocking, though the User message
    // is still queued for `peek`.
    EXPECT_FALSE(queue.get({.id = MessageId::WaveInData}));
    EXPECT_EQ(queue.peek()->id, MessageId::User);
    EXPECT_FALSE(queue.peek());
}

} // namespace
} // namespace platform
