/*
 * Checks the log file through a switch in the registry file, which the tests rewrite while the
 * process runs. The log is shared by the whole process, so the fixture switches it off after each
 * test. The file's raw UTF-16 content is then compared, byte order mark included.
 */
#include "base/diagnostics/fatal_error.h"
#include "base/diagnostics/log.h"
#include "support/scratch_device.h"

#include <gtest/gtest.h>

#include <thread>

namespace liba {
namespace {

class Log : public testing::Test {
protected:
    // This runs before the members are destroyed, so the scratch device is still there to write
    // to.
    ~Log() override { switch_by_hand(false); }

    void switch_by_hand(bool on)
    {
        test::write_file(device.path("registry.txt"),
                         "[HKEY_CURRENT_USER\\Software\\BRELVIK]\nLog = " + std::to_string(on));
        // Asking for the log makes it take up the new setting at once, even if nothing is written.
        log();
    }

    [[nodiscard]] std::u16string logged() const
    {
        const std::string bytes = test::read_file(file);
        return {reinterpret_cast<const char16_t*>(bytes.data()), bytes.size() / 2};
    }

    test::ScratchDevice device;
    const std::filesystem::path file = device.path("Program Files/Quillory/Quillory.exe.txt");
};

TEST_F(Log, FollowsItsSwitchWhileRunning)
{
    log() << "unheard";
    EXPECT_FALSE(std::filesystem::exists(file));

    switch_by_hand(true);
    log() << 5 << 6 << u"é\n";
    switch_by_hand(false);
    log() << "unheard";
    EXPECT_EQ(logged(), u"\uFEFF56é\n");

    // Switching on again appends without a second byte order mark.
    switch_by_hand(true);
    log() << "again\n";
    EXPECT_EQ(logged(), u"\uFEFF56é\nagain\n") << "what was logged before stays";
}

TEST_F(Log, GoesThroughNoLinkAtItsName)
{
    namespace fs = std::filesystem;
    const fs::path notes = device.outside("notes.txt");
    test::write_file(notes, "the user's own");
    for (const bool leads_somewhere : {true, false}) {
        fs::remove(file);
        // In the second round the link's target doesn't exist, and opening it for writing could
        // create it.
        fs::create_symlink(leads_somewhere ? notes : device.outside("nowhere"), file);
        switch_by_hand(true);
        log() << "a line\n";
        switch_by_hand(false);
        EXPECT_EQ(test::read_file(notes), "the user's own");
        EXPECT_FALSE(fs::exists(device.outside("nowhere")));
        EXPECT_TRUE(fs::is_symlink(file));
    }
}

TEST_F(Log, MayBeSwitchedInTheMiddleOfAnotherThreadsLine)
{
    const std::jthread writer([](const std::stop_token& stop) {
        // The reference is taken once, so it has to stay usable through every switch.
        TextOStream& kept = log();
        while (!stop.stop_requested())
            kept << "a" << 1 << "\n";
    });
    for (int i = 0; i < 50; ++i)
        switch_by_hand(i % 2 == 0);
}

TEST_F(Log, AFatalErrorIsLoggedAndShown)
{
    // Both calls run in the child process, but it writes to the same scratch device, so the parent
    // can read the log afterwards.
    EXPECT_EXIT((switch_by_hand(true), fatal_error(u"Place", u"Trouble")),
                testing::ExitedWithCode(EXIT_FAILURE), "Place.*Trouble");
    EXPECT_EQ(logged(), u"\uFEFFRivez: Trouble @ Place\n");
}

} // namespace
} // namespace liba
