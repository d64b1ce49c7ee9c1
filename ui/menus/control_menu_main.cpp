#include "ui/menus/control_menu_main.h"

#include "ui/form.h"

namespace skinner {

ControlMenuMain::ControlMenuMain(Container& parent, std::u16string_view name, ControlMode mode)
    : Control(parent, name, mode)
{
    Control::set_want_focus(false);
    get_form().register_menu_main(*this);
}

ControlMenuMain::~ControlMenuMain()
{
    get_form().unregister_menu_main(*this);
}

} // namespace skinner
