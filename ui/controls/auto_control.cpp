#include "ui/controls/auto_control.h"

#include "ui/controls/buttons/control_button.h"
#include "ui/controls/control_frame.h"
#include "ui/controls/control_picture.h"
#include "ui/controls/panels/control_panel.h"

namespace skinner {

std::unique_ptr<Control> make_auto_control(std::u16string_view class_name, Container& parent,
                                           std::u16string_view name, ControlMode mode)
{
    if (class_name == u"Auto.Button")
        return std::make_unique<ControlButton>(parent, name, mode);
    if (class_name == u"Auto.Frame")
        return std::make_unique<ControlFrame>(parent, name, mode);
    if (class_name == u"Auto.Picture")
        return std::make_unique<ControlPicture>(parent, name, mode);
    if (class_name == u"Auto.Panel")
        return std::make_unique<ControlPanel>(parent, name, mode);
    return nullptr;
}

} // namespace skinner
