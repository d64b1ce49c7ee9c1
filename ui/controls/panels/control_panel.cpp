#include "ui/controls/panels/control_panel.h"

namespace skinner {

ControlPanel::ControlPanel(Container& parent, std::u16string_view name, ControlMode mode,
                           Properties* properties)
    : Control(parent, name, mode)
    , container_(get_form(), properties ? *properties : get_properties(),
                 get_string(u"FormTemplate"), this)
{
    // The control was hidden, disabled or focused before there was a container to tell.
    container_.set_shown(is_visible());
    container_.set_enabled(is_enabled());
    container_.set_active(is_focused());

    load_background();
    container_.set_rect(rect());
    container_.create_auto_controls();
}

void ControlPanel::load_properties()
{
    Control::load_properties();
    container_.set_form_name(get_string(u"FormTemplate"));
    container_.reload_skin();
    load_background();
}

void ControlPanel::load_background()
{
    background_ = get_picture(u"Background");
    if (!container_.form_name().empty())
        background_ = container_.get_form_picture(u"Background", background_);
}

void ControlPanel::set_rect(const Rect& rect)
{
    Control::set_rect(rect);
    container_.set_rect(rect);
}

void ControlPanel::set_container_area(const Rect& rect)
{
    Control::set_rect(rect);
    container_.set_area(rect);
}

Size ControlPanel::min_size() const
{
    return point_max(Control::min_size(), container_.min_size());
}

void ControlPanel::paint(Canvas& canvas, const Rect& clip)
{
    background_.draw(canvas, rect());
    container_.paint(canvas, clip);
    Control::paint(canvas, clip);
}

void ControlPanel::on_focus_gained()
{
    invalidate();
    container_.set_active(true);
}

void ControlPanel::on_focus_lost()
{
    invalidate();
    container_.set_active(false);
}

bool ControlPanel::hit_test(Point point) const
{
    return container_.hit_test(point) ||
           (Control::hit_test(point) && !background_.is_transparent_at(point, rect()));
}

bool ControlPanel::accepts_gestures(Point point) const
{
    return container_.accepts_gestures(point);
}

void ControlPanel::on_pointer_down(Point point, bool double_tap)
{
    container_.on_pointer_down(point, double_tap);
}

void ControlPanel::on_pointer_up(Point point, bool double_tap)
{
    container_.on_pointer_up(point, double_tap);
}

void ControlPanel::on_context_down(Point point, bool double_tap)
{
    container_.on_context_down(point, double_tap);
}

void ControlPanel::on_context_up(Point point, bool double_tap)
{
    container_.on_context_up(point, double_tap);
}

void ControlPanel::on_middle_down(Point point, bool double_tap)
{
    container_.on_middle_down(point, double_tap);
}

void ControlPanel::on_middle_up(Point point, bool double_tap)
{
    container_.on_middle_up(point, double_tap);
}

void ControlPanel::on_timer_message(int timer_id)
{
    const auto alive = watch();
    Control::on_timer_message(timer_id);
    if (alive)
        container_.on_timer(timer_id);
}

} // namespace skinner
