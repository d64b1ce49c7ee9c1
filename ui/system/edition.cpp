#include "ui/system/edition.h"

#include "base/diagnostics/log.h"
#include "platform/device/device.h"
#include "platform/shell/shell_calls.h"
#include "platform/shell/work_area.h"

#include <utility>

namespace skinner {

bool static_capability_is_smartphone()
{
    const bool is_smartphone = platform::device().edition == platform::Edition::Smartphone;
    static bool logged = false;
    if (!std::exchange(logged, true)) {
        liba::log() << u"static_capability_is_smartphone="
                    << (is_smartphone ? u"SmartPhone" : u"PocketPC") << u"\n";
    }
    return is_smartphone;
}

bool static_capability_has_softkeys()
{
    return platform::has_soft_keys();
}

Size screen_size()
{
    return platform::device().screen;
}

Rect work_area(bool with_input_panel)
{
    if (with_input_panel && !static_capability_is_smartphone()) {
        if (const platform::InputPanel panel = platform::SHSipInfo(); panel.is_up)
            return panel.visible_desktop;
    }
    return platform::work_area();
}

} // namespace skinner
