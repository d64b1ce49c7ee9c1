#include "ui/controls/control_progress.h"

namespace skinner {

ControlProgress::ControlProgress(Container& parent, std::u16string_view name, ControlMode mode)
    : ControlProgressBase(parent, name, mode)
{
    load_progress_properties();
}

void ControlProgress::load_properties()
{
    ControlProgressBase::load_properties();
    load_progress_properties();
}

void ControlProgress::load_progress_properties()
{
    orientation_ = Orientation{get_int(u"Orientation", static_cast<int>(Orientation::Right))};
    progress_ = get_picture(u"Progress");
    track_size_ = get_scaled_int(u"TrackSize", 0);
}

bool ControlProgress::has_orientation() const
{
    return orientation_ >= Orientation::Down && orientation_ <= Orientation::Right;
}

bool ControlProgress::grows_backward() const
{
    return orientation_ == Orientation::Left || orientation_ == Orientation::Up;
}

Axis ControlProgress::axis() const
{
    return {.vertical = orientation_ == Orientation::Down || orientation_ == Orientation::Up};
}

int ControlProgress::travel() const
{
    return axis().along(rect().size()) - track_size_;
}

double ControlProgress::position_from_point(Point point) const
{
    if (!has_orientation() || travel() == 0)
        return 0.0;
    const int from_start = axis().along(point - rect().origin());
    const int distance = grows_backward() ? axis().along(rect().size()) - from_start : from_start;
    const int to_thumb = distance - track_size_ / 2;
    return std::clamp(static_cast<double>(to_thumb) / travel(), 0.0, 1.0);
}

void ControlProgress::paint(Canvas& canvas, const Rect& clip)
{
    if (has_orientation())
        paint_parts(canvas);
    else
        background().draw(canvas, rect());
    Control::paint(canvas, clip);
}

// The part before the thumb is always the one drawn on top, so a bar that grows backward is full
// underneath and has its empty part drawn over that.
void ControlProgress::paint_parts(Canvas& canvas) const
{
    const bool backward = grows_backward();
    const int thumb = static_cast<int>(travel() * (backward ? 1.0 - position() : position()));
    (backward ? progress_ : background()).draw(canvas, rect());
    (backward ? background() : progress_).draw(canvas, axis().part(rect(), 0, thumb));
    track().draw(canvas, axis().part(rect(), thumb, thumb + track_size_));
}

} // namespace skinner
