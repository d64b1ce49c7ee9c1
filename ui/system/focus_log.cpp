#include "ui/system/focus_log.h"

#include "base/diagnostics/log.h"
#include "platform/windows/window.h"
#include "ui/system/edition.h"

namespace skinner {

void log_focus_change(std::u16string_view prefix, const platform::Message& message,
                      bool other_is_ours)
{
    if (!static_capability_is_smartphone())
        return;
    const bool gained = message.id == platform::MessageId::SetFocus;
    const std::u16string name =
        std::u16string(prefix) + (gained ? u"WM_SETFOCUS" : u"WM_KILLFOCUS");
    liba::log() << name << u" hwnd=" << static_cast<int>(message.window)
                << (gained ? u" old_hwnd=" : u" new_hwnd=") << static_cast<int>(message.other)
                << u" par=" << static_cast<int>(platform::GetParent(message.other)) << u"\n";
    liba::log() << name << (gained ? u" from " : u" to ")
                << (other_is_ours ? u"us\n" : u"another app\n");
}

} // namespace skinner
