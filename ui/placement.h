#pragma once

#include "ui/anchor.h"

namespace skinner {

/// How a form's window is placed along one axis. Skins store these numbers.
enum class StartPosition {
    FromSkin = 0,
    CenterOfWorkArea = 1,
    CenterOfParent = 2,
    Fill = 3,
    NearEdge = 4,
    FarEdge = 5,
    Unmoved = 6, ///< On either axis, this leaves the whole window as it is.
};

/// What decides a window's place along one axis, in screen coordinates.
struct Placement {
    Extent from_skin; ///< At the skin's position, and of the form's minimum size.
    Extent current;
    Extent work_area;
    Extent parent;

    [[nodiscard]] Extent by(StartPosition rule) const;
};

} // namespace skinner
