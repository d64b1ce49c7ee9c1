#include "app/calls/call_monitor.h"
#include "base/application.h"
#include "platform/text/unicode.h"
#include "platform/windows/message_loop.h"
#include "support/scratch_device.h"

#include <gmock/gmock.h>

#include <thread>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

void call_from(const std::u16string& number)
{
    ASSERT_TRUE(platform::connect_call({.number = number}));
}

class Monitoring : public testing::Test, protected CallMonitor::Listener {
protected:
    void on_call_start(const Call& call) override
    {
        told_.push_back("start " + platform::to_utf8(call.number));
        while_starting_();
    }

    void on_call_stop(const Call& call) override
    {
        told_.push_back("stop " + platform::to_utf8(call.number));
    }

    /// What the listener is told from now until the UI thread comes to rest.
    std::vector<std::string> told()
    {
        platform::run_until_idle();
        return std::exchange(told_, {});
    }

    void open_monitor() { monitor_.emplace(static_cast<CallMonitor::Listener&>(*this)); }
    void SetUp() override { open_monitor(); }
    void TearDown() override { platform::hang_up(); }

    test::ScratchDevice device_;
    os::Application application_{u"Test"};
    std::vector<std::string> told_;
    std::function<void()> while_starting_ = [] {};
    std::optional<CallMonitor> monitor_;
};

TEST_F(Monitoring, TellsOnlyTheLastOfTheEventsThatWaitAndThatOnce)
{
    call_from(u"1");
    platform::hang_up();
    EXPECT_THAT(told(), ElementsAre("stop 1"));

    call_from(u"2");
    platform::hang_up();
    call_from(u"3");
    EXPECT_THAT(told(), ElementsAre("start 3"));

    platform::hang_up();
    EXPECT_THAT(told(), ElementsAre("stop 3"));
}

TEST_F(Monitoring, HearsOfAHangUpWhileTheListenerIsBusy)
{
    while_starting_ = [this] {
        platform::hang_up();
        platform::run_until_idle();
        EXPECT_THAT(told_, ElementsAre("start 1")) << "one event at a time";
    };
    call_from(u"1");
    EXPECT_THAT(told(), ElementsAre("start 1", "stop 1"));
}

TEST_F(Monitoring, TakesAWaitingEventWithItWhenItGoes)
{
    call_from(u"1");
    open_monitor();
    EXPECT_THAT(told(), IsEmpty());

    platform::hang_up();
    EXPECT_THAT(told(), ElementsAre("stop 1"));

    call_from(u"2");
    monitor_.reset();
    EXPECT_THAT(told(), IsEmpty());
}

TEST_F(Monitoring, ComesAndGoesUnderAStormOfCalls)
{
    std::jthread network([](const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            call_from(u"1");
            platform::hang_up();
        }
    });
    for (int round = 0; round < 200; ++round) {
        open_monitor();
        if (round % 2 == 0)
            platform::DispatchMessage(*platform::GetMessage());
    }
    network = {};

    call_from(u"2");
    const auto events = told();
    ASSERT_THAT(events, testing::Not(IsEmpty()));
    EXPECT_EQ(events.back(), "start 2");
}

TEST_F(Monitoring, TheCurrentCallIsKnownWithItsTextsCut)
{
    EXPECT_FALSE(get_current_call());

    platform::connect_call(
        {platform::CallOrigin::Outbound, std::u16string(300, u'n'), std::u16string(256, u'5')});
    const auto call = get_current_call();
    ASSERT_TRUE(call);
    EXPECT_EQ(call->direction, CallDirection::Outgoing);
    EXPECT_EQ(call->name, std::u16string(255, u'n'));
    EXPECT_EQ(call->number, std::u16string(255, u'5'));

    platform::hang_up();
    EXPECT_FALSE(get_current_call());
}

} // namespace
