#pragma once

#include "base/nocopy.h"
#include "platform/drawing/device_context.h"
#include "ui/geometry.h"

#include <vector>

namespace skinner {

/// What a form and its controls paint on, for the length of one paint: a device context and a
/// stack of clip rectangles.
class Canvas : liba::Nocopy {
public:
    /// Nothing is ever drawn outside `dirty`.
    Canvas(const platform::DeviceContext& dc, const Rect& dirty);

    void fill_rect(const Rect& area, Color color);

    /// Narrows the clip to `area` until the matching pop. The first rectangle is never popped.
    void push_clip(const Rect& area);
    void pop_clip();

    /// The context with the clip that is in force.
    [[nodiscard]] platform::DeviceContext dc() const { return clips_.back(); }

private:
    std::vector<platform::DeviceContext> clips_;
};

} // namespace skinner
