#pragma once

#include "platform/geometry.h"

namespace platform {

/// The height of the title bar, and of the bar at the foot of the screen. A Smartphone with an
/// unusual screen has neither.
[[nodiscard]] int bar_height();

/// The screen between the two bars. Needs no shell.
[[nodiscard]] Rect work_area();

/// Whether the bar at the foot of the screen holds two soft keys, rather than a toolbar: on a
/// Smartphone, and on a Pocket PC of a system version above 4.
[[nodiscard]] bool has_soft_keys();

} // namespace platform
