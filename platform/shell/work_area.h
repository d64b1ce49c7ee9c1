#pragma once

#include "platform/geometry.h"

namespace platform {

/// The height of the title bar, and of the bar at the foot of the screen. A Smartphone with an
/// unusual screen has neither.
[[nodiscard]] int bar_height();

/// The screen between the two bars. Needs no shell.
[[nodiscard]] Rect work_area();

} // namespace platform
