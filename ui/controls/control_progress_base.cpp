#include "ui/controls/control_progress_base.h"

namespace skinner {

ControlProgressBase::ControlProgressBase(Container& parent, std::u16string_view name,
                                         ControlMode mode)
    : Control(parent, name, mode)
{
    load_base_properties();
}

void ControlProgressBase::load_properties()
{
    Control::load_properties();
    load_base_properties();
}

void ControlProgressBase::load_base_properties()
{
    background_ = get_picture(u"Background");
    track_ = get_picture(u"Track");
    track_disabled_ = get_picture(u"TrackDisabled");
}

void ControlProgressBase::set_position(double position)
{
    // Written so that what is not a number comes out as 0.
    position = position > 0.0 ? std::min(position, 1.0) : 0.0;
    if (position == position_)
        return;
    position_ = position;
    invalidate();
    on_position_changed();
}

void ControlProgressBase::set_position_in_range(double min, double max, double value)
{
    set_position(max > min ? (value - min) / (max - min) : 0.0);
}

void ControlProgressBase::on_pointer_down(Point point, bool double_tap)
{
    if (double_tap)
        return;
    dragging_ = true;
    request_position(position_from_point(point));
}

void ControlProgressBase::on_pointer_move(Point point)
{
    if (dragging_)
        request_position(position_from_point(point));
}

void ControlProgressBase::on_pointer_up(Point /*point*/, bool /*double_tap*/)
{
    dragging_ = false;
}

} // namespace skinner
