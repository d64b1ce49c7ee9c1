/*
 * Opens windows that record what reaches them, so that a test can compare it as plain values. A
 * window's procedure adds the messages it has a text for to one list shared by all windows, and
 * its paints, as name and clip rectangle, to another. Reading either list, or a pixel of the
 * screen, first runs the message loop until it is idle, so that waiting work is done before the
 * test looks. Reading a list also empties it.
 */
#pragma once

#include "platform/text/unicode.h"
#include "platform/windows/input.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/screen.h"
#include "platform/windows/shell_hooks.h"
#include "platform/windows/window.h"
#include "platform/windows/window_system.h"
#include "support/scratch_device.h"

#include <gmock/gmock.h>

#include <map>
#include <utility>

namespace platform {

/// A bare window system whose windows note the messages they get.
class Probe : public testing::Test {
protected:
    /// A visible window that paints itself in `color`, and then lets `also` have the message.
    WindowHandle open(const std::string& name, WindowOptions options, Color color = white,
                      const std::function<void(const Message&)>& also = {})
    {
        // The procedure holds its own copies of the name, the colour and `also`, because messages
        // arrive long after this call has returned.
        const auto procedure = [=, this](const Message& message) {
            if (message.id == MessageId::Paint)
                paint(name, message.window, color);
            else if (const std::string text = describe(message); !text.empty())
                heard_.push_back(name + " " + text);
            // The note is made first, so a callback that destroys the window still leaves the
            // message on record.
            if (also)
                also(message);
            return 0;
        };
        options.is_visible = true;
        return CreateWindow({u"Probe", procedure, true}, options);
    }

    /// What the windows have heard, and painted, since the last call.
    std::vector<std::string> heard()
    {
        run_until_idle();
        return std::exchange(heard_, {});
    }
    std::vector<std::pair<std::string, Rect>> painted()
    {
        run_until_idle();
        return std::exchange(painted_, {});
    }

    static Color seen_at(Point point)
    {
        run_until_idle();
        return Color::rgb(screenshot().at(point));
    }

    static constexpr Rect whole{0, 0, 200, 200};
    // In a window of this size, coordinates start at its own corner: its {10, 10} is {60, 60} on
    // the screen.
    static constexpr Rect middle{50, 50, 150, 150};
    static constexpr Color red = Color::rgb(0xFF0000);

private:
    void paint(const std::string& name, WindowHandle window, Color color)
    {
        const DeviceContext dc = BeginPaint(window);
        painted_.emplace_back(name, dc.clip());
        // The fill is larger than the screen and counts on the clip to cut it. Black at 128 over
        // white leaves a level of about 127.
        FillRect(dc, {-500, -500, 500, 500}, color,
                 GetWindowOptions(window).is_translucent ? 128 : opaque);
    }

    static std::string describe(const Message& message)
    {
        using enum MessageId;
        const std::string at =
            " " + std::to_string(message.point.x) + "," + std::to_string(message.point.y);
        std::map<MessageId, std::string> texts{
            {Activate, "activate"},
            {Deactivate, "deactivate"},
            {SetFocus, "focus"},
            {KillFocus, "unfocus"},
            {Destroy, "destroy"},
            {Size, "size " + std::to_string(message.size.width)},
            {CaptureChanged, "uncapture"},
            {LButtonDown, "down" + at},
            {LButtonDoubleClick, "double" + at},
            {LButtonUp, "up" + at},
            {KeyDown, "key " + std::to_string(static_cast<int>(message.key))},
            {Char, "char " + to_utf8({&message.character, 1})},
            {Composition, "text " + to_utf8(message.text)},
            {User, "user " + std::to_string(message.number)},
        };
        // An id without an entry yields an empty text, which the procedure in `open` takes as
        // nothing to note.
        return texts[message.id];
    }

    // Members are built in this order, so the scratch device and its screen size are there before
    // the window system starts, and go after it.
    test::ScratchDevice scratch_{{{"QUILLORY_SCREEN", "200x200"}}};
    WindowSystem system_;
    std::vector<std::string> heard_;
    std::vector<std::pair<std::string, Rect>> painted_;
};

} // namespace platform
