#pragma once

#include "ui/controls/buttons/control_check_box.h"
#include "ui/controls/control_progress.h"
#include "ui/controls/panels/control_panel.h"

/// Two level meters and a slider, which is the volume while playing and the threshold of voice
/// activation while recording. A check box shows whether the slider is above zero.
class PanelLevels final : public skinner::ControlPanel {
public:
    enum class Use { Playing, Recording };

    PanelLevels(skinner::Container& parent, std::u16string_view name, Use use);

    void show_levels(double left, double right);

    /// Its changes come out of the panel as `on_progress_changed`.
    [[nodiscard]] skinner::ControlProgress& slider() { return slider_; }
    [[nodiscard]] const skinner::ControlProgress& slider() const { return slider_; }

    bool on_key_down(skinner::KeyCode key) override;
    void on_progress_request(skinner::Control& sender, double value) override;
    void on_progress_changed(skinner::Control& sender) override;

private:
    skinner::ControlProgress left_{container(), u"pbLeft"};
    skinner::ControlProgress right_{container(), u"pbRight"};
    skinner::ControlProgress slider_{container(), u"pbVolume"};
    skinner::ControlCheckBox volume_mark_{container(), u"chkVolume"};
    skinner::ControlCheckBox vas_mark_{container(), u"chkVAS"};
};
