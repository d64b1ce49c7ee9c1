#include "app/panels/panel_position.h"

#include "app/panels/slider_step.h"

void PanelPosition::show_position(double position, double length)
{
    is_following_ = true;
    slider_.set_position_in_range(0, length, position);
    is_following_ = false;
}

void PanelPosition::on_click(skinner::Control& sender, const skinner::ClickEvent& /*event*/)
{
    if (const int direction = direction_of(sender))
        step_slider(slider_, direction);
}

void PanelPosition::on_progress_request(skinner::Control& sender, double value)
{
    if (&sender == &slider_)
        slider_.set_position(value);
}

void PanelPosition::on_progress_changed(skinner::Control& sender)
{
    if (!is_following_)
        PanelStepper::on_progress_changed(sender);
}
