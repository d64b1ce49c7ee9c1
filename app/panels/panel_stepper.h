#pragma once

#include "ui/controls/buttons/control_button.h"
#include "ui/controls/panels/control_panel.h"

/// A panel with a button for each direction, which the Left and Right keys press as well.
class PanelStepper : public skinner::ControlPanel {
public:
    using ControlPanel::ControlPanel;

    bool on_key_down(skinner::KeyCode key) override { return hold(key, true); }
    bool on_key_up(skinner::KeyCode key) override { return hold(key, false); }
    void on_focus_lost() override;

protected:
    /// -1 for the left button, +1 for the right one, and 0 for any other control.
    [[nodiscard]] int direction_of(const skinner::Control& sender) const;

private:
    bool hold(skinner::KeyCode key, bool pressed);

    skinner::ControlButton left_{container(), u"btnLeft"};
    skinner::ControlButton right_{container(), u"btnRight"};
};
