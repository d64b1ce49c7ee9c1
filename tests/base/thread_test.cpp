#include "base/threads/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <latch>
#include <mutex>

namespace liba {
namespace {

/// An owner whose thread runs until it is stopped, and counts its runs.
struct Spinner {
    void spin()
    {
        ++runs;
        while (!thread.stop_requested())
            std::this_thread::yield();
    }

    int runs = 0;
    Thread thread{[this] { spin(); }, [] {}};
};

/// An owner whose thread waits until it is woken with a stop requested.
struct Sleeper {
    void sleep()
    {
        std::unique_lock lock(mutex);
        is_waiting = true;
        changed.notify_all();
        // Bounded, so that a stop that nobody wakes it for fails the test instead of hanging it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!thread.stop_requested()) {
            if (changed.wait_until(lock, deadline) == std::cv_status::timeout)
                return;
        }
        has_ended = true;
    }

    void wake()
    {
        // Under the lock, or the thread could miss it between looking and going to sleep.
        const std::lock_guard lock(mutex);
        changed.notify_all();
    }

    void await_waiting()
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return is_waiting; });
    }

    bool& has_ended;
    std::mutex mutex;
    std::condition_variable changed;
    bool is_waiting = false;
    Thread thread{[this] { sleep(); }, [this] { wake(); }};
};

/// An owner that its own thread ends, by a join or by destroying it, once it has been started.
struct SelfEnder {
    void end()
    {
        started.wait();
        std::atomic<bool>& has_ended = ended;
        if (by_join)
            thread.join();
        else
            delete this;
        has_ended = true;
        has_ended.notify_all();
    }

    const bool by_join;
    std::latch& started;
    std::atomic<bool>& ended;
    Thread thread{[this] { end(); }, [] {}};
};

TEST(Thread, RunsOnceAtATimeAndAgainAfterJoin)
{
    Spinner spinner;
    spinner.thread.join();
    for (int round = 1; round <= 2; ++round) {
        EXPECT_TRUE(spinner.thread.start());
        EXPECT_FALSE(spinner.thread.stop_requested());
        EXPECT_FALSE(spinner.thread.start());
        spinner.thread.request_stop();
        spinner.thread.join();
        EXPECT_EQ(spinner.runs, round);
    }
}

TEST(Thread, EndsWithItsOwner)
{
    bool has_ended = false;
    {
        Sleeper sleeper{has_ended};
        ASSERT_TRUE(sleeper.thread.start());
        // Or the thread might see the stop before it ever waits, and need no waking.
        sleeper.await_waiting();
    }
    EXPECT_TRUE(has_ended);
}

TEST(ThreadDeathTest, CantEndOnItself)
{
    for (const bool by_join : {true, false}) {
        const auto end_on_itself = [by_join] {
            std::latch started(1);
            std::atomic<bool> ended = false;
            auto* owner = new SelfEnder{by_join, started, ended};
            owner->thread.start();
            started.count_down();
            ended.wait(false);
        };
        EXPECT_EXIT(end_on_itself(), testing::ExitedWithCode(EXIT_FAILURE),
                    "Thread::join: A thread can't wait for its own end")
            << (by_join ? "joined" : "destroyed");
    }
}

} // namespace
} // namespace liba
