#include "probe.h"

#include <sys/resource.h>

#include <thread>

namespace platform {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

using MessageLoop = Probe;

TEST_F(MessageLoop, PostedMessagesComeFirstAndDieWithTheirWindow)
{
    const WindowHandle gone = open("gone", {});
    const WindowHandle form = open("form", {});
    PostMessage({.window = gone, .id = MessageId::User});
    SetTimer(gone, 1, 0ms);
    DestroyWindow(gone);
    heard();

    press_key(VirtualKey::Up);
    PostMessage({.window = form, .id = MessageId::User, .number = 1});
    PostMessage({.window = form, .id = user_message(5)});
    PostMessage({.window = form, .id = MessageId::User, .number = 2});
    EXPECT_TRUE(GetMessage({form, user_message(5)}));
    EXPECT_FALSE(PeekMessage({form, user_message(5)}));
    EXPECT_THAT(heard(), ElementsAre("form user 1", "form user 2", "form key 38"));
}

TEST_F(MessageLoop, SleepsBetweenTimersAndPaintsNothing)
{
    const WindowHandle form = open("form", {});
    painted();
    const auto processor_time = [] {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
    };
    const auto sleeps = [] {
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        return usage.ru_nvcsw;
    };

    const auto start = std::chrono::steady_clock::now();
    const auto time_before = processor_time();
    const long sleeps_before = sleeps();
    SetTimer(form, 7, 1ms);
    SetTimer(form, 7, 200ms);
    SetTimer(form, 8, 1ms);
    KillTimer(form, 8);
    for (int tick = 0; tick < 3; ++tick)
        EXPECT_EQ(GetMessage()->number, 7);

    EXPECT_GE(std::chrono::steady_clock::now() - start, 600ms);
    EXPECT_LT(processor_time() - time_before, 100ms) << "it spins";
    EXPECT_LT(sleeps() - sleeps_before, 25) << "it polls";
    EXPECT_THAT(painted(), testing::IsEmpty());
}

TEST_F(MessageLoop, StepsWaitForInputAndPaintingEvenInANestedLoop)
{
    std::vector<std::string> events;
    open("form", {}, white, [&](const Message& message) {
        if (message.id != MessageId::LButtonUp)
            return;
        open("dialog", {.rect = middle}, red);
        while (GetMessage()->key != VirtualKey::Escape) {
        }
        events.emplace_back("closed");
    });

    when_idle([] { tap({5, 5}); });
    when_idle([&] {
        events.emplace_back(Color::rgb(screenshot().at({60, 60})) == red ? "open" : "unpainted");
        press_key(VirtualKey::Escape);
    });
    when_idle([&] { events.emplace_back("after"); });
    run_until_idle();
    EXPECT_THAT(events, ElementsAre("open", "closed", "after"));
}

TEST_F(MessageLoop, SwitchingOffEndsEveryWait)
{
    const WindowHandle form = open("form", {});
    std::jthread other(switch_off);
    EXPECT_FALSE(GetMessage({form, MessageId::User}));
    PostMessage({.window = form, .id = MessageId::User});
    EXPECT_FALSE(GetMessage());
}

} // namespace
} // namespace platform
