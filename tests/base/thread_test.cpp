#include "base/threads/thread.h"

#include <gtest/gtest.h>

namespace liba {
namespace {

struct Worker final : Thread {
    void run() override
    {
        ++runs;
        while (!stop_requested())
            std::this_thread::yield();
    }

    int runs = 0;
};

TEST(Thread, RunsOnceAtATimeAndAgainAfterJoin)
{
    Worker worker;
    worker.join();
    for (int round = 1; round <= 2; ++round) {
        EXPECT_TRUE(worker.start());
        EXPECT_FALSE(worker.stop_requested());
        EXPECT_FALSE(worker.start());
        worker.request_stop();
        worker.join();
        EXPECT_EQ(worker.runs, round);
    }
}

} // namespace
} // namespace liba
