#pragma once

#include "app/panels/cyclic_combo.h"
#include "app/panels/panel_display.h"
#include "app/panels/panel_levels.h"

/// What the main form shows while it records. The action key pauses.
class PanelRecord final : public skinner::ControlPanel {
public:
    using ControlPanel::ControlPanel;

    bool on_key_down(skinner::KeyCode key) override;

    PanelDisplay display{container(), u"panelDisplay"};
    PanelLevels levels{container(), u"panelLevels", PanelLevels::Use::Recording};
    CyclicCombo boost{container(), u"panelBoost"};
};
