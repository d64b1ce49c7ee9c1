/*
 * Checks active objects and timers on top of the message loop. A request is made active and then
 * notified, possibly from another thread, and its RunL runs once the loop dispatches the
 * completion or a cancel works through it. Timers report to the fixture in the same loop. Each
 * test therefore drives the loop itself, and what ran is recorded in order.
 */
#include "base/application.h"
#include "base/scheduler/timer.h"
#include "base/time/stopwatch.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/window.h"
#include "support/scratch_device.h"

#include <gmock/gmock.h>

#include <thread>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Request final : public CActive {
public:
    std::function<void()> on_run = [] {};
    std::function<void()> on_cancel = [] {};

private:
    void RunL() override { on_run(); }
    void DoCancel() override { on_cancel(); }
};

class Scheduler : public testing::Test, protected liba::Timer::Listener {
protected:
    // Only queues the completion: the name is recorded when the loop or a cancel gets to it.
    void complete(Request& request, const std::string& name)
    {
        request.on_run = [this, name] { ran_.push_back(name); };
        request.set_active();
        request.notify();
    }

    void on_timer_expired(liba::Timer* timer) override
    {
        expired_.push_back(timer);
        // With restarts_ at 2, the first two expiries start the timer again and the third doesn't.
        if (restarts_-- > 0)
            timer->start(0.01);
    }

    void run_until_expired(size_t count)
    {
        while (expired_.size() < count)
            platform::DispatchMessage(*platform::GetMessage());
    }

    test::ScratchDevice scratch_;
    // Declared after the scratch device, so it is created on that device and destroyed before it.
    os::Application application_{u"Test"};
    std::vector<std::string> ran_;
    std::vector<liba::Timer*> expired_;
    int restarts_ = 0;
};

TEST_F(Scheduler, RunsAnotherThreadsCompletionOnTheUiThread)
{
    Request request;
    std::thread::id runner;
    request.on_run = [&] { runner = std::this_thread::get_id(); };
    request.set_active();
    std::jthread worker([&] { request.notify(); });

    while (request.is_active())
        platform::DispatchMessage(*platform::GetMessage());
    EXPECT_EQ(runner, std::this_thread::get_id());
}

TEST_F(Scheduler, CancelRunsEarlierCompletionsAndLeavesOtherMessagesQueued)
{
    Request a, b, c, cancelled, later;
    complete(a, "a");
    platform::PostMessage({.id = platform::MessageId::User});
    complete(b, "b");
    complete(c, "c");
    complete(cancelled, "cancelled");
    complete(later, "later");
    // Replaces the action after the completion was queued, as the action is looked up only when it
    // runs.
    a.on_run = [&] {
        ran_.emplace_back("a");
        b.cancel();
    };

    // The completions queued earlier run first: a, which cancels b, and then c. Its own is
    // dropped, and the one queued after it stays.
    cancelled.cancel();
    EXPECT_THAT(ran_, ElementsAre("a", "c"));
    // The message posted between a and b has kept its place ahead of "later".
    EXPECT_EQ(platform::PeekMessage()->id, platform::MessageId::User);
    platform::run_until_idle();
    EXPECT_THAT(ran_, ElementsAre("a", "c", "later"));
}

TEST_F(Scheduler, CancelAndDestructorsStillWorkOnceTheDeviceIsOff)
{
    // Still running at the end, so its destructor too has to work with the device off.
    liba::Timer timer(this);
    timer.start(1000);
    Request request;
    std::jthread worker;
    // The completion comes from another thread only after cancel() has begun, so cancel() has to
    // wait for it. Being declared last, the worker is joined before the request is destroyed.
    request.on_cancel = [&] { worker = std::jthread([&] { request.notify(); }); };
    request.set_active();

    platform::switch_off();
    request.cancel();
    EXPECT_FALSE(request.is_active());
}

TEST_F(Scheduler, ABreachOfTheProtocolIsFatal)
{
    const testing::ExitedWithCode ends(EXIT_FAILURE);
    platform::when_idle(platform::switch_off); // Dismisses the message box.
    EXPECT_EXIT(Request().notify(), ends, "Active object is not active");
    // Making a fresh request active is allowed, but the temporary is then destroyed while still
    // active.
    EXPECT_EXIT(Request().set_active(), ends, "Active object is already active");

    Request request;
    complete(request, "once");
    EXPECT_EXIT(request.set_active(), ends, "Object is already active");
    // This is a second completion of one activation: the first takes the request off the list, and
    // the second no longer finds it there.
    EXPECT_EXIT((request.notify(), platform::run_until_idle()), ends, "not in active list");
    // The breaches happened in child processes, so here the request is still active and must be
    // cancelled before it is destroyed.
    request.cancel();
}

TEST_F(Scheduler, TimersExpireOnceEachAndNotEarly)
{
    liba::Timer slow(this), quick(this), instant(this), distant(this);
    const liba::Stopwatch stopwatch;
    distant.start(0.01);
    // Starting again replaces the earlier 0.01 s, so this timer must not be among the three that
    // expire.
    distant.start(1e6);
    instant.start(-1);
    quick.start(0.05);
    slow.start(0.2);
    // Even a negative time doesn't call the listener from within start().
    EXPECT_THAT(expired_, IsEmpty());

    run_until_expired(3);
    EXPECT_GE(stopwatch.elapsed(), 0.2);
    EXPECT_THAT(expired_, ElementsAre(&instant, &quick, &slow));
    EXPECT_FALSE(slow.is_running());
    EXPECT_TRUE(distant.is_running());
}

TEST_F(Scheduler, AnExpiredTimerCanBeStoppedAndItsListenerCanStartItAgain)
{
    liba::Timer timer(this);
    timer.start(0);
    // The timer is already due, but no message has been dispatched yet, so stopping must still
    // prevent the call.
    timer.stop();
    platform::run_until_idle();
    EXPECT_THAT(expired_, IsEmpty());

    restarts_ = 2;
    timer.start(0);
    run_until_expired(3);
    EXPECT_FALSE(timer.is_running());
}

} // namespace
