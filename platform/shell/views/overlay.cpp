#include "platform/shell/views/overlay.h"

#include "platform/device/device.h"
#include "platform/shell/shell.h"
#include "platform/windows/message_loop.h"

#include <utility>

namespace platform {

Overlay::Overlay(WindowHandle owner)
    : ShellWindow(Rect::at({}, device().screen), Layer::Topmost, true)
    , owner_(owner)
{}

void Overlay::run()
{
    is_open_ = true;
    Shell::current()->add(*this);
    // Whoever holds the stylus would never see it lifted.
    ReleaseCapture();
    while (is_open_) {
        std::optional<Message> message = GetMessage();
        if (message && !ends_modal_loop(*message)) {
            TranslateMessage(*message);
            DispatchMessage(*message);
            continue;
        }
        close();
        // The program's loop that it ends runs around this one, and would go on unaware.
        if (message)
            PostMessage(std::move(*message));
    }
}

void Overlay::close()
{
    if (!std::exchange(is_open_, false))
        return;
    Shell::current()->remove(*this);
    ShowWindow(window(), false);
    // Wakes the loop, which may be asleep in GetMessage.
    PostMessage({.window = window(), .id = MessageId::Null});
}

} // namespace platform
