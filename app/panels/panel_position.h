#pragma once

#include "app/panels/panel_stepper.h"
#include "ui/controls/control_progress.h"

/// Where playback stands. The user's moves come out of the panel as `on_progress_changed`.
class PanelPosition final : public PanelStepper {
public:
    using PanelStepper::PanelStepper;

    /// Follows the playback. That is no move of the user's, and raises nothing.
    void show_position(double position, double length);

    [[nodiscard]] const skinner::ControlProgress& slider() const { return slider_; }

    void on_click(skinner::Control& sender, const skinner::ClickEvent& event) override;
    void on_progress_request(skinner::Control& sender, double value) override;
    void on_progress_changed(skinner::Control& sender) override;

private:
    skinner::ControlProgress slider_{container(), u"pbPosition"};
    bool is_following_ = false;
};
