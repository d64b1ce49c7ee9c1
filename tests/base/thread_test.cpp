#include "base/threads/thread.h"

#include <gtest/gtest.h>

#include <condition_variable>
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

/// An owner whose thread sleeps until it is woken with a stop requested.
struct Sleeper {
    void sleep()
    {
        std::unique_lock lock(mutex);
        woken.wait(lock, [this] { return thread.stop_requested(); });
        has_ended = true;
    }

    void wake()
    {
        // Under the lock, or the thread could miss it between looking and going to sleep.
        const std::lock_guard lock(mutex);
        woken.notify_all();
    }

    bool& has_ended;
    std::mutex mutex;
    std::condition_variable woken;
    Thread thread{[this] { sleep(); }, [this] { wake(); }};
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
    }
    EXPECT_TRUE(has_ended);
}

} // namespace
} // namespace liba
