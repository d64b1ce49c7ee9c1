#include "app/panels/panel_levels.h"

#include "app/panels/slider_step.h"

using skinner::KeyCode;

PanelLevels::PanelLevels(skinner::Container& parent, std::u16string_view name, Use use)
    : ControlPanel(parent, name)
{
    volume_mark_.set_visible(use == Use::Playing);
    vas_mark_.set_visible(use == Use::Recording);
}

void PanelLevels::show_levels(double left, double right)
{
    left_.set_position(left);
    right_.set_position(right);
}

bool PanelLevels::on_key_down(KeyCode key)
{
    if (key != KeyCode::Left && key != KeyCode::Right)
        return false;
    step_slider(slider_, key == KeyCode::Left ? -1 : +1);
    return true;
}

void PanelLevels::on_progress_request(skinner::Control& sender, double value)
{
    if (&sender == &slider_)
        slider_.set_position(value);
}

void PanelLevels::on_progress_changed(skinner::Control& sender)
{
    if (&sender == &slider_) {
        volume_mark_.set_checked(slider_.position() > 0);
        vas_mark_.set_checked(slider_.position() > 0);
    }
    ControlPanel::on_progress_changed(sender);
}
