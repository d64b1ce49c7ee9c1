#include "ui/controls/buttons/action.h"

#include <algorithm>
#include <array>

namespace skinner {

bool parse_action(std::u16string_view name, Action& action)
{
    // In the order of `Action`.
    static constexpr auto names = std::to_array<std::u16string_view>(
        {u"NOTHING", u"CAPTION", u"BORDER_LEFT", u"BORDER_RIGHT", u"BORDER_BOTTOM", u"BORDER_TOP",
         u"CORNER_BOTTOM_LEFT", u"CORNER_BOTTOM_RIGHT", u"CORNER_TOP_LEFT", u"CORNER_TOP_RIGHT",
         u"BUTTON_CLOSE", u"BUTTON_MINIMIZE", u"BUTTON_MAXIMIZE", u"BUTTON_SYSMENU", u"BUTTON_OK",
         u"BUTTON_CANCEL", u"BUTTON_YES", u"BUTTON_NO_MENU"});
    const auto* found = std::ranges::find(names, name);
    if (found == names.end())
        return false;
    action = static_cast<Action>(found - names.begin());
    return true;
}

} // namespace skinner
