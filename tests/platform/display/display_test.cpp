/*
 * Checks the X11 side of the program against a real X server, with `xdotool`, `xprop` and `xclip`
 * playing the user and the desktop. The `Desktop` tests start a guest program and read its output
 * and its pixels. The `DesktopWindow` tests make the test process itself the device, so there the
 * test has to run the message loop before the window can react. X works asynchronously, which is
 * why many checks are repeated until they hold.
 */
#include "platform/windows/clipboard.h"
#include "platform/windows/input.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/screen.h"
#include "platform/windows/window.h"
#include "platform/windows/window_system.h"
#include "support/guest.h"
#include "support/scratch_device.h"
#include "support/x_server.h"

#include <gmock/gmock.h>

namespace platform {
namespace {

using testing::HasSubstr;

// The members are made in this order: the server runs before the scratch device selects the x11
// display, and a guest started by a test finds both.
class Desktop : public testing::Test {
protected:
    [[nodiscard]] bool comes_to_show(Pixel color) const
    {
        return test::eventually([&] {
            // A capture of 101 by 101 is the smallest that holds the pixel at 100,100. The
            // captured pixel is opaque, so the alpha bits are added to the expected colour.
            return server_.capture({101, 101}).at({100, 100}) == (color | alpha_bits);
        });
    }

    test::XServer server_;
    test::ScratchDevice scratch_{{{"QUILLORY_DISPLAY", "x11"}}};
};

TEST_F(Desktop, TheMouseIsTheStylusAndTheWindowShowsTheFrame)
{
    test::Guest guest;
    const unsigned long window = server_.await_window("Guest");
    EXPECT_TRUE(comes_to_show(0xFF0000));

    // The right button stands for a long press, and so does the left one when it stays down, as
    // the next step shows.
    server_.xdotool({"mousemove", "60", "70", "click", "3"});
    EXPECT_TRUE(guest.says("hold 60,70\n"));
    server_.xdotool({"mousemove", "80", "70", "mousedown", "1"});
    EXPECT_TRUE(guest.says("hold 80,70\n"));
    server_.xdotool({"mouseup", "1", "mousemove", "100", "70", "click", "1"});
    // Letting go after a hold prints nothing: `down 100,70` of the next click follows the hold
    // directly.
    EXPECT_TRUE(guest.says("hold 80,70\ndown 100,70\nup 100,70\n")) << guest.output();
    EXPECT_TRUE(comes_to_show(0x00FF00));

    const std::string id = std::to_string(window);
    // The server need not keep the contents of an unmapped window, so the program has to draw the
    // frame again when it is mapped.
    server_.xdotool({"windowunmap", "--sync", id, "windowmap", "--sync", id});
    EXPECT_TRUE(comes_to_show(0x00FF00));

    server_.close_window(window);
    EXPECT_EQ(guest.wait(), 0);
    EXPECT_THAT(guest.output(), testing::EndsWith("saved\n"));
}

TEST_F(Desktop, AHiddenStartOpensNoWindowUntilASecondStart)
{
    test::Guest first("auto");
    ASSERT_TRUE(first.says("first"));
    // This command is answered by the running guest, so the guest has got as far as its message
    // loop before the test looks for a window that must not be there.
    test::work_device({"key", "up"});
    EXPECT_FALSE(server_.find_window("Guest"));

    // The second start has no need of a desktop at all.
    const test::Outcome second =
        test::run({"env", "DISPLAY=", test::build_path("tests/guest-program"), ""});
    EXPECT_EQ(second.output, "second\n");
    server_.await_window("Guest");
}

TEST_F(Desktop, LosingTheServerOrHavingNoneEndsTheProgramWithOneLine)
{
    test::Guest guest;
    server_.await_window("Guest");
    test::work_device({"key", "enter"});
    server_.stop();
    EXPECT_EQ(guest.wait(), 1);
    // The loss is reported once, then both loops end in turn and the guest still saves, though it
    // exits with 1.
    EXPECT_EQ(guest.output(), "first\nnested\nquillory: the connection to the X server was lost\n"
                              "unnested\nsaved\n");

    const test::ScopedVariable nowhere("DISPLAY", "");
    test::Guest homeless;
    EXPECT_EQ(homeless.wait(), 1);
    EXPECT_THAT(homeless.output(), testing::MatchesRegex("quillory: cannot open the X [^\n]+\n"));
}

/// The test's own process is the device.
class DesktopWindow : public Desktop {
protected:
    // `system_` is made after the server and the scratch device of the base class and before this
    // body runs, so the window can be created here.
    DesktopWindow()
    {
        const auto procedure = [](const Message& message) {
            FillRect(BeginPaint(message.window), GetClientRect(message.window), white);
            return 0;
        };
        CreateWindow({.procedure = procedure}, {.is_visible = true});
        // The window belongs to this process, so its pending work has to be done before the test
        // blocks waiting for it to appear.
        run_until_idle();
        window_ = server_.await_window("Quillory");
    }

    /// The next key that goes down, other than a modifier.
    static Message next_key()
    {
        while (true) {
            Message message = *GetMessage();
            // A dead key or a modifier other than Control arrives as an unknown key without a
            // character and is skipped. A letter with no virtual key of its own, such as a
            // Cyrillic one, is unknown too but carries a character, so it is returned.
            if (message.id == MessageId::KeyDown && message.key != VirtualKey::Control &&
                (message.key != VirtualKey::Unknown || message.character != 0))
                return message;
        }
    }

    WindowSystem system_;
    unsigned long window_ = 0;
};

TEST_F(DesktopWindow, HasAFixedSizeAndAnIconAndIsBlackWhenOff)
{
    set_screen_icon(Bitmap({16, 8}));
    set_screen_power(false);
    EXPECT_TRUE(comes_to_show(0x000000));
    set_screen_power(true);
    EXPECT_TRUE(comes_to_show(0xFFFFFF));

    const auto properties = [this] {
        return test::run({"xprop", "-id", std::to_string(window_)}).output;
    };
    EXPECT_TRUE(test::eventually([&] { return properties().find("16 x 8") != std::string::npos; }));
    // The desktop keeps 8 bytes for each pixel of an icon, and shows no more than a few hundred.
    set_screen_icon(Bitmap({1380, 690}));
    // The longer side shrinks to 256 and the shape is kept: 690 * 256 / 1380 = 128.
    EXPECT_TRUE(
        test::eventually([&] { return properties().find("256 x 128") != std::string::npos; }));
    // Equal minimum and maximum sizes are how a window tells the window manager that it can't be
    // resized.
    EXPECT_THAT(properties(), HasSubstr("minimum size: 480 by 640"));
    EXPECT_THAT(properties(), HasSubstr("maximum size: 480 by 640"));
}

TEST_F(DesktopWindow, TheKeyboardIsTheKeypad)
{
    const std::tuple<std::string, VirtualKey, char16_t> keys[] = {
        {"F1", VirtualKey::SoftLeft, 0},      {"F2", VirtualKey::SoftRight, 0},
        {"Escape", VirtualKey::Escape, 0x1B}, {"Delete", VirtualKey::Delete, 0},
        {"a", VirtualKey::A, u'a'},           {"ctrl+z", VirtualKey::Z, 0},
    };
    for (const auto& [name, key, character] : keys) {
        server_.xdotool({"key", name});
        const Message message = next_key();
        EXPECT_EQ(message.key, key) << name;
        EXPECT_EQ(message.character, character) << name;
        // By now `xdotool` has let go of Control, so the state must be the one that belonged to
        // the message just taken, not that of the keyboard at this moment.
        EXPECT_EQ(GetKeyState(VirtualKey::Control), name.starts_with("ctrl")) << name;
    }
}

TEST_F(DesktopWindow, ComesBackFromBeingMinimisedWhenTheDesktopRestoresIt)
{
    const WindowHandle form = GetForegroundWindow();
    MinimizeWindow(form);
    run_until_idle();
    // The answer comes only after the server has seen all that was asked of it before.
    EXPECT_EQ(clipboard_text(), std::nullopt);
    run_until_idle();
    EXPECT_EQ(GetForegroundWindow(), no_window);

    const std::string id = std::to_string(window_);
    server_.xdotool({"windowunmap", "--sync", id, "windowmap", id});
    // The loop has to run inside the check, or this process would never take in the server's news
    // that the window is mapped.
    EXPECT_TRUE(test::eventually([form] {
        run_until_idle();
        return GetForegroundWindow() == form;
    }));
}

TEST_F(DesktopWindow, TextIsTypedInAnyLanguage)
{
    // The layout changes while the window is open, so the program has to follow the server's
    // keymap instead of keeping the one it started with.
    ASSERT_EQ(test::run({"setxkbmap", "ru"}).status, 0);
    server_.xdotool({"key", "Cyrillic_ya"});
    EXPECT_EQ(next_key().character, u'я');

    ASSERT_EQ(test::run({"setxkbmap", "de"}).status, 0);
    server_.xdotool({"key", "dead_acute", "e"});
    EXPECT_EQ(next_key().character, u'é');
}

TEST_F(DesktopWindow, TheClipboardIsTheDesktops)
{
    EXPECT_EQ(clipboard_text(), std::nullopt);

    const auto take = [](const std::string& type) {
        return test::run({"xclip", "-selection", "clipboard", "-out", "-target", type}).output;
    };
    set_clipboard_text(u"Maß € Я");
    EXPECT_EQ(clipboard_text(), u"Maß € Я");
    // `xclip` asks this process for the text while the test is blocked waiting for `xclip`, so the
    // answer can't depend on the test running its message loop.
    EXPECT_EQ(take("UTF8_STRING"), "Maß € Я");
    // STRING is Latin-1: ß is the byte 0xDF there, and the two characters that it lacks become
    // question marks.
    EXPECT_EQ(take("STRING"), "Ma\xDF ? ?");

    const auto give = [this](const std::string& type, const std::string& text) {
        test::write_file(scratch_.outside("text"), text);
        // With `-quiet`, `xclip` stays in the foreground, so the process held here is the one that
        // owns the clipboard.
        return std::make_unique<test::Process>(
            std::vector<std::string>{"xclip", "-quiet", "-selection", "clipboard", "-target", type,
                                     "-in", scratch_.outside("text")});
    };
    auto owner = give("UTF8_STRING", "日本語");
    EXPECT_TRUE(test::eventually([] { return clipboard_text() == u"日本語"; }));
    // The new owner starts before the assignment drops the old one. The byte 0x80 must become
    // U+0080, as in Latin-1, and not the euro sign of Windows-1252.
    owner = give("STRING", "\x80\xF6");
    EXPECT_TRUE(test::eventually([] { return clipboard_text() == u"\u0080ö"; }));
}

TEST(Clipboard, IsKeptInMemoryWithoutADisplay)
{
    const test::ScratchDevice scratch;
    const WindowSystem system;
    EXPECT_EQ(clipboard_text(), std::nullopt);
    set_clipboard_text(u"note");
    EXPECT_EQ(clipboard_text(), u"note");
}

} // namespace
} // namespace platform
