#pragma once

#include "ui/geometry.h"

namespace skinner {

/// Whether this is the keypad edition. The other one is the Pocket PC, with a touch screen.
[[nodiscard]] bool static_capability_is_smartphone();

/// Whether the device shows two soft keys under its screen, in place of a toolbar.
[[nodiscard]] bool static_capability_has_softkeys();

[[nodiscard]] Size screen_size();

/// The part of the screen that a form may cover: all but the title bar, the menu bar and, if that
/// is asked for and it is up, the input panel.
[[nodiscard]] Rect work_area(bool with_input_panel = false);

} // namespace skinner
