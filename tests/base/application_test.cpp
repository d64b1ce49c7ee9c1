/*
 * Checks that a device has at most one running instance. Death tests cover a second object within
 * one process, while Guest processes cover instances racing, handing over a command line or being
 * killed. Which instances compete is settled by the scratch device they start under.
 */
#include "base/application.h"
#include "platform/windows/message_loop.h"
#include "support/guest.h"
#include "support/scratch_device.h"

#include <gmock/gmock.h>

#include <csignal>
#include <list>

namespace os {
namespace {

using test::Guest;

TEST(Application, RefusesALongNameAndASecondObject)
{
    const testing::ExitedWithCode ends(EXIT_FAILURE);
    const test::ScratchDevice scratch;
    EXPECT_EXIT(Application(std::u16string(26, u'x')), ends, "Application name is too long");
    const Application application(std::u16string(25, u'x'));
    // The class name is 13 characters longer than the longest name allowed, 25 + 13 = 38.
    EXPECT_EQ(application.get_class_name().size(), 38U);
    platform::when_idle(platform::switch_off); // Dismisses the message box.
    EXPECT_EXIT(Application(u"Other"), ends, "instance != 0");
}

TEST(Application, ASecondStartHandsOverItsCommandLineAndEnds)
{
    test::ScratchDevice scratch;
    scratch.set("QUILLORY_DEVICE", scratch.outside(std::string(200, 'x')));
    Guest first;
    ASSERT_TRUE(first.says("first"));

    // An empty command line must be handed over as well, and arrives as "given []".
    for (const char* command_line : {"record Я", ""}) {
        Guest second(command_line);
        EXPECT_EQ(second.wait(), 0);
        EXPECT_EQ(second.output(), "second\n");
    }
    EXPECT_EQ(first.output(), "first\ngiven [record Я]\ngiven []\n");
}

TEST(Application, OfManyStartsAtOnceOneBecomesTheFirst)
{
    const test::ScratchDevice scratch;
    std::list<Guest> guests(6);
    int firsts = 0;
    for (const Guest& guest : guests) {
        ASSERT_TRUE(guest.says("\n"));
        firsts += guest.output().starts_with("first") ? 1 : 0;
    }
    EXPECT_EQ(firsts, 1);
}

TEST(Application, NeitherAKilledInstanceNorAnotherDevicesCounts)
{
    test::ScratchDevice scratch;
    Guest killed;
    ASSERT_TRUE(killed.says("first"));
    // The process gets no chance to tidy up, so its claim to be the first must end with it.
    killed.signal(SIGKILL);
    killed.wait();

    const Guest heir;
    EXPECT_TRUE(heir.says("first"));
    EXPECT_EQ(test::work_device({"key", "up"}).status, 0);

    // The heir is still running here, so only the change of device lets another guest be first.
    scratch.set("QUILLORY_DEVICE", scratch.outside("other"));
    EXPECT_TRUE(Guest().says("first"));
}

} // namespace
} // namespace os
