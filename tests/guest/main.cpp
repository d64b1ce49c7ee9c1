// A program with one window that tells on standard output what happens to it. It starts as the
// recorder does, hidden if its command line is "auto". Return opens a nested loop, Delete ends the
// innermost loop, and a tap turns the window from red to green.

#include "base/application.h"
#include "platform/text/unicode.h"
#include "platform/windows/input.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/window.h"

#include <iostream>

namespace {

using namespace platform;

void say(const std::string& line)
{
    std::cout << line << std::endl;
}

void say(const std::string& what, Point point)
{
    say(what + " " + std::to_string(point.x) + "," + std::to_string(point.y));
}

void run_loop()
{
    while (const auto message = GetMessage()) {
        if (message->id == MessageId::KeyUp && message->key == VirtualKey::Delete)
            return;
        TranslateMessage(*message);
        DispatchMessage(*message);
    }
}

int procedure(const Message& message)
{
    static Color color = Color::rgb(0xFF0000);
    switch (message.id) {
    case MessageId::Paint:
        FillRect(BeginPaint(message.window), GetClientRect(message.window), color);
        break;
    case MessageId::CopyData:
        say("given [" + to_utf8(message.text) + "]");
        ShowWindow(message.window, true);
        break;
    case MessageId::LButtonDown:
        say(SHRecognizeGesture() ? "hold" : "down", message.point);
        break;
    case MessageId::LButtonUp:
        say("up", message.point);
        color = Color::rgb(0x00FF00);
        InvalidateRect(message.window);
        break;
    case MessageId::Char:
        if (message.character >= u' ')
            say("char " + to_utf8({&message.character, 1}));
        break;
    case MessageId::KeyUp:
        if (message.key == VirtualKey::Return) {
            say("nested");
            run_loop();
            say("unnested");
        }
        break;
    default:
        break;
    }
    return 0;
}

} // namespace

int main(int /*argc*/, char** argv)
{
    const std::u16string command_line = from_utf8(argv[1]);
    os::Application application(u"Guest");
    if (application.check_single_instance(command_line)) {
        say("second");
        return 0;
    }
    const WindowHandle window =
        CreateWindow({application.get_class_name(), procedure},
                     {.rect = Rect{0, 0, 200, 200}, .is_visible = command_line != u"auto"});
    application.release_mutex();
    say("first");
    run_loop();
    DestroyWindow(window);
    say("saved");
    return WindowSystem::exit_status();
}
