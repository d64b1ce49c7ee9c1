#pragma once

#include "ui/controls/buttons/control_button_base.h"

namespace skinner {

/// The push button. Its "Action" decides how it shows on the device.
class ControlButton : public ControlButtonBase {
public:
    ControlButton(Container& parent, std::u16string_view name,
                  ControlMode mode = ControlMode::Member);

    void load_properties() override;
};

} // namespace skinner
