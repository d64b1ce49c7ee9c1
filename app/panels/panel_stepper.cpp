#include "app/panels/panel_stepper.h"

using skinner::KeyCode;

void PanelStepper::on_focus_lost()
{
    left_.set_pressed(false);
    right_.set_pressed(false);
    ControlPanel::on_focus_lost();
}

int PanelStepper::direction_of(const skinner::Control& sender) const
{
    if (&sender == &left_)
        return -1;
    return &sender == &right_ ? +1 : 0;
}

bool PanelStepper::hold(KeyCode key, bool pressed)
{
    if (key != KeyCode::Left && key != KeyCode::Right)
        return false;
    (key == KeyCode::Left ? left_ : right_).set_pressed(pressed);
    return true;
}
