#pragma once

#include "platform/geometry.h"

namespace platform {

/// How many times one of the system's usual screens the device's screen is, from 1 to 4: the scale
/// at which the shell draws, as a skin does.
[[nodiscard]] int screen_scale();

/// The height of the title bar, and of the bar at the foot of the screen. A Smartphone with an
/// unusual screen has neither.
[[nodiscard]] int bar_height();

/// The screen between the two bars. Needs no shell.
[[nodiscard]] Rect work_area();

/// Whether the bar at the foot of the screen holds two soft keys, rather than a toolbar: on a
/// Smartphone, and on a Pocket PC of a system version above 4.
[[nodiscard]] bool has_soft_keys();

} // namespace platform
