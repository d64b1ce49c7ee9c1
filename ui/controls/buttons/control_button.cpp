#include "ui/controls/buttons/control_button.h"

namespace skinner {

ControlButton::ControlButton(Container& parent, std::u16string_view name, ControlMode mode)
    : ControlButtonBase(parent, name, mode)
{
    set_behaviour(make_button_impl(*this));
}

void ControlButton::load_properties()
{
    ControlButtonBase::load_properties();
    drop_behaviour();
    set_behaviour(make_button_impl(*this));
}

} // namespace skinner
