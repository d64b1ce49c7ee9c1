#pragma once

#include "ui/geometry.h"

#include <string>

namespace skinner {

/// Names a user action: "Play", or a prefix and its argument, such as "Store_" and a path.
using NamedCommand = std::u16string;

/// A click by key or by command carries the centre of the control.
struct ClickEvent {
    bool double_tap = false;
    Point point;
};

struct GridItemEvent {
    int column = 0;
    int row = 0;
    Point offset;   ///< Inside the cell.
    Point position; ///< In the form.
    bool double_tap = false;
};

struct GridHeaderEvent {
    int column = 0;
    Point offset;   ///< Inside the header cell.
    Point position; ///< In the form.
    bool double_tap = false;
};

struct GridEditEvent {
    int column = 0;
    int row = 0;
    bool commit = false;
};

} // namespace skinner
