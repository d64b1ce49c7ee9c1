/*
 * Reports the message before it looks for a shell, so the text is written even when no box can be
 * shown.
 */
#include "platform/shell/message_box.h"

#include "platform/device/device.h"
#include "platform/shell/shell.h"
#include "platform/shell/views/message_overlay.h"
#include "platform/text/unicode.h"
#include "platform/windows/message_loop.h"

namespace platform {

void MessageBox(std::u16string_view text, std::u16string_view caption)
{
    report(to_utf8(caption) + ": " + to_utf8(text));
    if (Shell::current() && !is_switched_off())
        MessageOverlay(text, caption).run();
}

} // namespace platform
