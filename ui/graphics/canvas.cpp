/*
 * Keeps a stack of device contexts, each clipped from the one beneath it, so a pushed clip can
 * narrow the drawing but never widen it.
 */
#include "ui/graphics/canvas.h"

namespace skinner {

Canvas::Canvas(const platform::DeviceContext& dc, const Rect& dirty)
    : clips_{dc.clipped(dirty)}
{}

void Canvas::fill_rect(const Rect& area, Color color)
{
    platform::FillRect(clips_.back(), area, color);
}

void Canvas::push_clip(const Rect& area)
{
    clips_.push_back(dc().clipped(area));
}

void Canvas::pop_clip()
{
    if (clips_.size() > 1)
        clips_.pop_back();
}

} // namespace skinner
