#pragma once

#include "app/panels/panel_display.h"
#include "app/panels/panel_levels.h"
#include "app/panels/panel_position.h"

/// What the main form shows while it plays.
class PanelPlay final : public skinner::ControlPanel {
public:
    using ControlPanel::ControlPanel;

    PanelDisplay display{container(), u"panelDisplay"};
    PanelLevels levels{container(), u"panelLevels", PanelLevels::Use::Playing};
    PanelPosition position{container(), u"panelPosition"};
};
