#pragma once

#include "ui/controls/control_progress.h"

/// Moves a slider by a twentieth of its length; `direction` is -1 or +1.
inline void step_slider(skinner::ControlProgress& slider, int direction)
{
    constexpr double step = 0.05;
    // Twentieths don't add up exactly, and a trace of one would keep the slider from being off.
    constexpr double rounding_error = 1e-9;
    const double position = slider.position() + direction * step;
    slider.set_position(position < rounding_error ? 0.0 : position);
}
