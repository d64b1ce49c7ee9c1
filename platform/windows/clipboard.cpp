#include "platform/windows/clipboard.h"

#include "platform/windows/internal/system_state.h"

namespace platform {

void set_clipboard_text(std::u16string_view text)
{
    connect_to_desktop();
    if (system_state().display)
        system_state().display->set_clipboard_text(text);
    else
        system_state().clipboard = text;
}

std::optional<std::u16string> clipboard_text()
{
    connect_to_desktop();
    return system_state().display ? system_state().display->clipboard_text()
                                  : system_state().clipboard;
}

} // namespace platform
