#include "ui/controls/panels/control_scroll_bar.h"

#include <limits>
#include <utility>

namespace skinner {
namespace {

constexpr int line = 1;
constexpr double repeat_interval = 0.1;
constexpr int intervals_before_repeating = 5;

/// Leaves room for the length of the range, and for a step of a page beyond either end.
constexpr int farthest_end = std::numeric_limits<int>::max() / 4;

} // namespace

ControlScrollBar::ControlScrollBar(Container& parent, std::u16string_view name, ControlMode mode)
    : ControlPanel(parent, name, mode)
{
    load_scroll_properties();
}

void ControlScrollBar::load_properties()
{
    ControlPanel::load_properties();
    load_scroll_properties();
}

void ControlScrollBar::load_scroll_properties()
{
    axis_.vertical = get_bool(u"Vertical", false);
    min_button_size_ = get_scaled_int(u"MinButtonSize", 0);
    max_button_size_ = get_scaled_int(u"MaxButtonSize", 0);
    min_ = std::clamp(get_int(u"Min", min_), -farthest_end, farthest_end);
    max_ = std::clamp(get_int(u"Max", max_), -farthest_end, farthest_end);
    page_ = get_int(u"Page", page_);
    set_position(position_, true);
}

void ControlScrollBar::set_position(int value, bool force)
{
    max_ = std::max(max_, min_);
    page_ = std::clamp(page_, 0, max_ - min_);
    value = std::clamp(value, min_, max_ - page_);
    const bool moved = std::exchange(position_, value) != value;
    if (moved || force)
        apply_rect();
    if (moved)
        on_position_changed();
}

void ControlScrollBar::set_range(int min, int max)
{
    if (min == min_ && max == max_)
        return;
    min_ = min;
    max_ = max;
    invalidate();
    set_position(position_, true);
}

void ControlScrollBar::set_page(int page)
{
    if (std::exchange(page_, page) != page)
        set_position(position_, true);
}

int ControlScrollBar::track_metrics() const
{
    return axis_.along(rect().size()) - min_button_size_ - max_button_size_ -
           axis_.along(thumb_.states().normal.picture.min_size());
}

void ControlScrollBar::set_rect(const Rect& rect)
{
    set_container_area(rect);

    const double range = max_ - min_;
    const double share_before = range > 0 ? (position_ - min_) / range : 0.0;
    const double page_share = range > 0 ? page_ / range : 1.0;
    const int free = std::max(0, track_metrics());
    const int length = axis_.along(rect.size());
    const int track_end = length - max_button_size_;
    const int thumb_start = min_button_size_ + static_cast<int>(share_before * free);
    const int thumb_end = track_end - static_cast<int>((1.0 - share_before - page_share) * free);

    const auto place = [&](Button& part, int from, int to) {
        part.set_rect(length > 0 ? axis_.part(rect, from, to) : Rect{});
    };
    place(min_button_, 0, min_button_size_);
    place(max_button_, track_end, length);
    place(space_before_, min_button_size_, thumb_start);
    place(thumb_, thumb_start, thumb_end);
    place(space_after_, thumb_end, track_end);
}

void ControlScrollBar::step(const Button& part)
{
    if (&part == &min_button_)
        set_value(position_ - line);
    else if (&part == &max_button_)
        set_value(position_ + line);
    else if (&part == &space_before_)
        set_value(position_ - page_);
    else if (&part == &space_after_)
        set_value(position_ + page_);
}

void ControlScrollBar::drag_thumb(const Button& part, Point origin)
{
    if (&part != &thumb_)
        return;
    const double distance = axis_.along(origin - rect().origin()) - min_button_size_;
    const int free = track_metrics();
    const double share = free != 0 ? std::clamp(distance / free, 0.0, 1.0) : 0.0;
    set_value(min_ + static_cast<int>((max_ - min_) * share));
}

ControlScrollBar::Button::Button(ControlScrollBar& bar, std::u16string_view kind_property)
    : ControlButton(bar.container(), bar.get_string(kind_property), ControlMode::Kind)
    , bar_(bar)
{
    set_want_focus(false);
}

void ControlScrollBar::Button::on_pointer_down(Point point, bool double_tap)
{
    ControlButton::on_pointer_down(point, double_tap);
    press_offset_ = point - rect().origin();
    countdown_ = intervals_before_repeating;
    start_timer(repeat_interval);
    bar_.step(*this);
}

void ControlScrollBar::Button::on_pointer_move(Point point)
{
    if (is_pressed())
        bar_.drag_thumb(*this, point - press_offset_);
}

void ControlScrollBar::Button::on_pointer_up(Point point, bool double_tap)
{
    stop_timer();
    ControlButton::on_pointer_up(point, double_tap);
}

void ControlScrollBar::Button::on_timer()
{
    if (is_pressed() && --countdown_ < 0 && is_enabled())
        bar_.step(*this);
}

} // namespace skinner
