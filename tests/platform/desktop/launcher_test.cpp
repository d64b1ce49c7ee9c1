#include "platform/desktop/launcher.h"

#include <gtest/gtest.h>

#include <csignal>
#include <future>

namespace platform {
namespace {

/// Whether `spawn` says that the program ended well.
bool ends_well(const std::string& program)
{
    std::promise<bool> outcome;
    EXPECT_TRUE(spawn({program}, [&outcome](bool succeeded) { outcome.set_value(succeeded); }));
    return outcome.get_future().get();
}

TEST(Spawn, TellsOnlyAProgramThatIsKnownToHaveEndedWellSo)
{
    EXPECT_TRUE(ends_well("true"));
    EXPECT_FALSE(ends_well("false"));

    // The system then reaps the program itself, and its end can't be learned.
    const auto previous = std::signal(SIGCHLD, SIG_IGN);
    EXPECT_FALSE(ends_well("true"));
    std::signal(SIGCHLD, previous);
}

} // namespace
} // namespace platform
