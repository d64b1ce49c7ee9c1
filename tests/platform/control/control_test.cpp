/*
 * Drives a running guest program through its control socket and judges it by the lines it prints.
 * Most tests go through the `quillory-device` command, as a user would, while some connect to the
 * socket directly to send what that command would not. The guest's output only grows, so a test
 * compares its end to see the latest effect, or the whole of it to show that nothing happened.
 */
#include "platform/control/control_socket.h"
#include "support/guest.h"
#include "support/scratch_device.h"

#include <gmock/gmock.h>
#include <png.h>
#include <poll.h>

#include <csignal>

namespace platform {
namespace {

using test::work_device;
using testing::EndsWith;
using testing::MatchesRegex;

// The scratch device is declared first, so it is in place before the guest starts and outlasts it.
// `SetUp` holds the test back until the guest has printed its first line.
class Control : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(guest_.says("first")); }

    test::ScratchDevice scratch_;
    test::Guest guest_;
};

TEST_F(Control, ACommandReturnsOnceItIsDealtWithInANestedLoopToo)
{
    // The order matters: enter starts a nested loop, the drag and the typing are then handled
    // inside it, the first delete leaves it and the second ends the program. Moving a delete
    // forward would leave the later steps without a device.
    const std::pair<Words, std::string> steps[] = {
        {{"tap", "60", "70"}, "down 60,70\nup 60,70\n"},
        {{"hold", "80", "90"}, "hold 80,90\n"},
        {{"key", "enter"}, "nested\n"},
        {{"drag", "60", "70", "100", "110"}, "down 60,70\nup 100,110\n"},
        {{"type", "Я é"}, "char Я\nchar  \nchar é\n"},
        {{"key", "delete"}, "unnested\n"},
        {{"key", "delete"}, "saved\n"},
    };
    for (const auto& [command, effect] : steps) {
        const test::Outcome outcome = work_device(command);
        EXPECT_EQ(outcome.status, 0) << outcome.output;
        // The output is read without waiting, so a command that returned before the guest had
        // acted on it would fail here.
        EXPECT_THAT(guest_.output(), EndsWith(effect));
    }
    EXPECT_EQ(guest_.wait(), 0);
    EXPECT_THAT(work_device({"key", "up"}).output, testing::HasSubstr("no device is running"));
}

TEST_F(Control, AShotShowsTheScreenAndLandsInTheCallersFolder)
{
    work_device({"tap", "60", "70"});
    // The command starts in another folder than the guest's, and the relative name has to be
    // resolved there.
    const auto outcome = test::run({"env", "--chdir", scratch_.outside(""),
                                    test::build_path("quillory-device"), "shot", "a.png"});
    ASSERT_EQ(outcome.status, 0) << outcome.output;

    png_image image{.version = PNG_IMAGE_VERSION};
    ASSERT_TRUE(png_image_begin_read_from_file(&image, scratch_.outside("a.png").c_str()));
    // The format has to be chosen between the two read calls: the first fills in the size and the
    // file's own format, the second converts to the one set here, three bytes a pixel.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::array<png_byte, 3>> pixels(image.width * image.height);
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    ASSERT_EQ(std::pair(image.width, image.height), std::pair(480U, 640U));
    // The pixel at 100,100 has index 100 * 480 + 100 = 48100. It is green only after the tap, so
    // the shot shows the screen as the tap left it.
    EXPECT_THAT(pixels[100 * image.width + 100], testing::ElementsAre(0, 255, 0));
}

TEST_F(Control, ABadCommandFailsWithOneLineAndDoesNothing)
{
    // Neither a caller that hangs up nor one that talks nonsense may upset the device.
    EXPECT_TRUE(connect_to_device());
    send_words(connect_to_device(), {""});

    // Among these are too few and too many words, an x of 480 on a screen whose columns end at
    // 479, an empty number, and one with a letter after it.
    const Words commands[] = {
        {},
        {"dance"},
        {"tap", "1"},
        {"tap", "1", "2", "3"},
        {"tap", "480", "1"},
        {"tap", "", "1"},
        {"drag", "60", "60", "-1", "1x"},
        {"key", "any"},
        {"choose", "Nothing"},
        {"shot", "/dev/null/a.png"},
    };
    for (const Words& command : commands) {
        const test::Outcome outcome = work_device(command);
        EXPECT_NE(outcome.status, 0);
        EXPECT_THAT(outcome.output, MatchesRegex("quillory: [^\n]+\n"));
    }
    // Typing nothing is no mistake: it succeeds and, as the next check shows, sends the guest no
    // character.
    EXPECT_EQ(work_device({"type", ""}).status, 0);
    EXPECT_EQ(guest_.output(), "first\n");
}

// More callers than there is room for connect and say nothing, as a stopped or broken client
// would: the oldest give way, and nobody waits for any of them.
TEST_F(Control, ACallerThatSaysNothingHoldsNobodyUp)
{
    // Keeping the descriptors here holds the connections open. Dropping them would hang up, which
    // is a different case.
    std::vector<Descriptor> silent;
    for (int i = 0; i < 18; ++i)
        silent.push_back(connect_to_device());
    const test::Outcome outcome = work_device({"tap", "60", "70"});
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_THAT(guest_.output(), EndsWith("up 60,70\n"));

    // The newest are still heard, so none was waited for until it was given up.
    pollfd newest{.fd = silent.back().get(), .events = POLLIN};
    // A result of 0 means neither data nor a hang-up, since `poll` reports a closed connection
    // even when only POLLIN is asked for.
    EXPECT_EQ(poll(&newest, 1, 0), 0);
}

TEST_F(Control, ARequestLongerThanAnyCommandIsRefusedUnread)
{
    const std::string name(255, 'n');
    EXPECT_EQ(work_device({"type", name}).status, 0);
    EXPECT_THAT(guest_.output(), EndsWith("char n\n"));
    const std::string output = guest_.output();

    // The first request is too long through a single word, the second through a great number of
    // empty ones, and the third has one word more than the limit.
    const Words refused[] = {
        {"type", std::string(largest_request, 'n')},
        Words(largest_request / 2),
        Words(most_words + 1, "1"),
    };
    for (const Words& request : refused) {
        const Descriptor connection = connect_to_device();
        ASSERT_TRUE(send_words(connection, request));
        EXPECT_THAT(receive_words(connection),
                    testing::ElementsAre(testing::StartsWith("a request holds at most ")));
    }
    EXPECT_EQ(work_device({"type", std::string(largest_request, 'n')}).status, 1);
    EXPECT_EQ(guest_.output(), output);
}

TEST_F(Control, TheHelpNamesEveryKeyAndTheWindowsKeyForTheSoftKeys)
{
    // The device's own refusal lists the names that it takes.
    const std::string refusal = work_device({"key", "any"}).output;
    const std::string taken = "key takes one of ";
    ASSERT_THAT(refusal, testing::StartsWith("quillory: " + taken));
    // This runs to the end of the refusal, line break included, so the help has to end its line
    // after the same last name.
    const std::string names = refusal.substr(refusal.find(taken) + taken.size());

    const test::Outcome help = work_device({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.output, testing::HasSubstr("\nkey NAME: " + names));
    EXPECT_THAT(help.output, testing::HasSubstr("softleft and softright are F1 and F2"));
}

TEST_F(Control, OnlyTheOwnerMayUseTheSocket)
{
    using std::filesystem::perms;
    const auto status = std::filesystem::status(scratch_.path(".control"));
    EXPECT_TRUE(is_socket(status));
    EXPECT_EQ(status.permissions(), perms::owner_read | perms::owner_write);
}

TEST(Signals, EndEveryLoopAndLetTheProgramFinish)
{
    const test::ScratchDevice scratch;
    for (const int signal : {SIGINT, SIGTERM}) {
        test::Guest guest;
        ASSERT_TRUE(guest.says("first"));
        // With the nested loop running, the signal has two loops to end. The guest must print
        // `unnested` and then `saved`, and exit with 0 rather than be killed.
        work_device({"key", "enter"});
        guest.signal(signal);
        EXPECT_EQ(guest.wait(), 0);
        EXPECT_EQ(guest.output(), "first\nnested\nunnested\nsaved\n");
    }
}

} // namespace
} // namespace platform
