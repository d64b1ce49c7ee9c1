#pragma once

#include "ui/controls/control_frame.h"
#include "ui/controls/panels/control_panel.h"

/// The clock, the title and the format of what plays or records. Left and Right ask for the
/// previous and the next recording, and so do the buttons "btnPrev" and "btnNext" if the skin has
/// them.
class PanelDisplay final : public skinner::ControlPanel {
public:
    using ControlPanel::ControlPanel;

    void show(double seconds, std::u16string_view title, std::u16string_view format);

    /// Shows or hides the control "hintPaused", if the skin has one.
    void show_paused(bool paused);

    bool on_key_down(skinner::KeyCode key) override;
    void on_click(skinner::Control& sender, const skinner::ClickEvent& event) override;

private:
    skinner::ControlFrame clock_{container(), u"frmClock"};
    skinner::ControlFrame title_{container(), u"frmTitle"};
    skinner::ControlFrame info_{container(), u"frmInfo"};
};
