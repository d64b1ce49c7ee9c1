#pragma once

#include "platform/geometry.h"

#include <cstdint>
#include <span>

namespace platform {

struct ScreenFit {
    int scale = 1;
    std::int64_t waste = 0; ///< Spare columns count for more than any number of spare rows.
};

/// The first of the scales from 1 to 4, and within each the first of `designs`, that leaves least
/// of `screen` unused, 0 when it fills it exactly; scale 1 when none fits. An empty design never
/// wins. So are a skin and the shell fitted to the screen.
[[nodiscard]] ScreenFit fit_screen(std::span<const Size> designs, Size screen);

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
