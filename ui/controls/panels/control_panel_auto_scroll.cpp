#include "ui/controls/panels/control_panel_auto_scroll.h"

namespace skinner {

ControlPanelAutoScroll::ControlPanelAutoScroll(Container& parent, std::u16string_view name,
                                               ControlMode mode)
    : ControlPanel(parent, name, mode)
    , v_scroll_(container(), get_string(u"KindScroll"), ControlMode::Kind)
    , h_scroll_(container(), get_string(u"KindHScroll"), ControlMode::Kind)
{
    v_scroll_.set_want_focus(false);
    h_scroll_.set_want_focus(false);
    load_scroll_properties();
}

void ControlPanelAutoScroll::load_properties()
{
    ControlPanel::load_properties();
    load_scroll_properties();
}

void ControlPanelAutoScroll::load_scroll_properties()
{
    scroll_width_ = get_scaled_int(u"ScrollWidth", 0);
    scroll_height_ = get_scaled_int(u"ScrollHeight", scroll_width_);
    borders_ = Borders::load(*this);
    scroll_borders_ = Borders::load(*this, u"Scroll");
}

void ControlPanelAutoScroll::layout_content(Control& content, Size content_size)
{
    const Point bars = scroll_borders_.total() + Point{scroll_width_, scroll_height_};
    client_ = borders_.inside(rect());

    // Either bar may take the room that the content needed to do without the other.
    const bool too_high = client_.height() < content_size.height;
    const bool horizontal = client_.width() - (too_high ? bars.x : 0) < content_size.width;
    client_.bottom -= horizontal ? bars.y : 0;
    const bool vertical = client_.height() < content_size.height;
    client_.right -= vertical ? bars.x : 0;

    content.set_rect(client_);
    v_scroll_.set_visible(vertical);
    h_scroll_.set_visible(horizontal);
}

void ControlPanelAutoScroll::place_scroll_bars()
{
    const Point gap = scroll_borders_.min;
    const Rect span = scroll_borders_.inside(client_);
    v_scroll_.set_rect(Rect::at({client_.right + gap.x, span.top}, {scroll_width_, span.height()}));
    h_scroll_.set_rect(
        Rect::at({span.left, client_.bottom + gap.y}, {span.width(), scroll_height_}));
}

} // namespace skinner
