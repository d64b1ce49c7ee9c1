#include "platform/windows/clipboard.h"

#include "platform/windows/internal/session.h"

namespace platform {

void set_clipboard_text(std::u16string_view text)
{
    connect_to_desktop();
    if (session().display)
        session().display->set_clipboard_text(text);
    else
        session().clipboard = text;
}

std::optional<std::u16string> clipboard_text()
{
    connect_to_desktop();
    return session().display ? session().display->clipboard_text() : session().clipboard;
}

} // namespace platform
