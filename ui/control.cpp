/*
 * Gives every control its place in a container, its state and its access to the skin. Construction
 * reads the properties and then registers with the parent, which sorts and lays out by them;
 * destruction withdraws the control again. Whether a control is visible or enabled depends on its
 * own flag and on the container's, and a control that can no longer hold the focus hands it on.
 * The property getters share `look_up`, which picks the place in the skin by the control's mode.
 */
#include "ui/control.h"

#include "ui/form.h"
#include "ui/skin/properties.h"

#include <functional>
#include <utility>

namespace skinner {

Control::Control(Container& parent, std::u16string_view name, ControlMode mode)
    : Listener(&parent)
    , mode_(mode)
    , parent_(parent)
{
    (mode == ControlMode::Kind ? kind_name_ : name_) = name;
    // Comes before the registration, which needs the z order, the anchors and the design
    // rectangle. Called from this constructor, it reaches no override in a derived class.
    load_control_properties();
    parent_.register_control(*this);
}

Control::~Control()
{
    stop_timer();
    // The container holds bare pointers to its children, so this one must not outlive the control.
    parent_.unregister_control(*this);
}

Form& Control::get_form() const
{
    return parent_.get_form();
}

Properties& Control::get_properties() const
{
    return parent_.get_properties();
}

void Control::set_rect(const Rect& rect)
{
    if (rect == rect_)
        return;
    // Once for the old area and once for the new, since `invalidate` goes by `rect_`.
    invalidate();
    rect_ = rect;
    invalidate();
}

void Control::apply_rect()
{
    set_rect(Rect{rect_});
}

void Control::set_design_rect(const Rect& rect)
{
    design_rect_ = rect;
    // The new place comes from the anchors, so the container works out `rect_` from the design
    // rectangle.
    parent_.relayout();
}

void Control::set_z_order(int z_order)
{
    z_order_ = z_order;
    parent_.on_z_order_changed(*this);
}

bool Control::is_visible() const
{
    // The control's own flag outlasts hiding the container: a hidden child stays hidden when the
    // container is shown again.
    return visible_ && parent_.is_shown();
}

bool Control::is_enabled() const
{
    return enabled_ && parent_.is_enabled();
}

void Control::set_visible(bool visible)
{
    const bool was_visible = is_visible();
    visible_ = visible;
    if (was_visible != visible) {
        on_visible_changed(is_visible());
        // Asks the form directly, because `invalidate` does nothing for a control that has just
        // been hidden, and its old picture has to go.
        get_form().invalidate(rect_);
    }
    // The flag has changed by now, so `focus_candidates` leaves out a hidden control.
    if (!visible)
        pass_focus_on();
    else if (enabled_ && want_focus() && !parent_.focus_control())
        parent_.set_focus(this);
}

void Control::set_enabled(bool enabled)
{
    const auto alive = watch();
    const bool was_enabled = is_enabled();
    enabled_ = enabled;
    // Compares what holds in effect: in a disabled container the flag may change, but nobody is
    // told.
    if (was_enabled != is_enabled()) {
        // A panel releases the buttons held in it, which may run any handler.
        on_enabled_changed(is_enabled());
        if (!alive)
            return;
        invalidate();
    }
    if (!enabled)
        pass_focus_on();
}

void Control::notify_visible()
{
    if (visible_)
        on_visible_changed(parent_.is_shown());
}

void Control::notify_enabled()
{
    if (!enabled_)
        return;
    invalidate();
    // Comes last, since the handler may destroy the control.
    on_enabled_changed(parent_.is_enabled());
}

void Control::set_want_focus(bool want_focus)
{
    want_focus_ = want_focus;
    // `this->` is needed because the parameter hides the method.
    if (!this->want_focus())
        pass_focus_on();
}

bool Control::is_focused() const
{
    return parent_.is_focused(this);
}

void Control::take_focus()
{
    // Taken out beforehand, since the focus change may destroy this control and `parent_` with it.
    Container& parent = parent_;
    const auto parent_alive = parent.watch();
    parent.set_focus(this);
    if (parent_alive)
        parent.on_child_focused();
}

void Control::pass_focus_on()
{
    if (parent_.focus_control() == this)
        parent_.move_focus(true);
}

void Control::invalidate()
{
    if (is_visible())
        get_form().invalidate(rect_);
}

void Control::paint(Canvas& canvas, const Rect& /*clip*/)
{
    if (is_focused())
        focus_picture_.draw(canvas, rect_);
}

bool Control::is_highlighted() const
{
    return parent_.hover_control() == this;
}

void Control::start_timer(double seconds)
{
    // A control has one timer at most, so starting again replaces it.
    stop_timer();
    timer_id_ = get_form().set_timer(seconds);
}

void Control::stop_timer()
{
    // The number becomes 0, so a late message with the old one no longer matches.
    get_form().kill_timer(std::exchange(timer_id_, 0));
}

void Control::on_timer_message(int timer_id)
{
    if (timer_id == timer_id_)
        on_timer();
}

void Control::load_control_properties()
{
    if (mode_ == ControlMode::NotSkinned)
        return;
    cursor_ = get_cursor(u"Cursor");
    anchor_x_ = parse_anchor(get_string(u"AnchorX"));
    anchor_y_ = parse_anchor(get_string(u"AnchorY"));
    focus_picture_ = get_picture(u"Focus");
    tab_order_ = get_int(u"TabOrder", 0);
    design_rect_ = Rect::at(get_scaled_point(u"Position"), to_size(get_scaled_point(u"Size")));
    // The current value is the fallback here and for most of what follows, so a reload from a skin
    // that doesn't name the property changes nothing. The setters are used where a change must
    // reach handlers or move the focus.
    set_visible(get_bool(u"Visible", visible_));
    set_enabled(get_bool(u"Enabled", enabled_));
    gestures_ = get_bool(u"Gestures", gestures_);
    z_order_ = get_int(u"ZOrder", z_order_);
    set_want_focus(get_bool(u"WantFocus", want_focus_));
}

// `getter` is a member function of `Properties`. A control `Ok` on form `Login` asks for `Login`,
// `Ok` and the property; one of mode `Kind` asks with an empty form name and its kind in the
// control's place. `Result` is named by the caller, as it can't be deduced.
template <typename Result, typename Getter, typename Fallback>
Result Control::look_up(Getter getter, Name name, const Fallback& fallback) const
{
    if (mode_ == ControlMode::NotSkinned)
        return Result(fallback);
    if (mode_ == ControlMode::Kind)
        return std::invoke(getter, get_properties(), Name{}, kind_name_, name, fallback);
    return std::invoke(getter, get_properties(), parent_.form_name(), name_, name, fallback);
}

int Control::get_int(Name name, int fallback) const
{
    return look_up<int>(&Properties::get_int, name, fallback);
}

bool Control::get_bool(Name name, bool fallback) const
{
    // Stored as a number, of which only 0 is false.
    return get_int(name, fallback ? 1 : 0) != 0;
}

int Control::get_scaled_int(Name name, int fallback) const
{
    return look_up<int>(&Properties::get_scaled_int, name, fallback);
}

Point Control::get_scaled_point(Name name, Point fallback) const
{
    return look_up<Point>(&Properties::get_scaled_point, name, fallback);
}

Color Control::get_color(Name name, Color fallback) const
{
    return look_up<Color>(&Properties::get_color, name, fallback);
}

std::u16string Control::get_string(Name name, std::u16string_view fallback) const
{
    return look_up<std::u16string>(&Properties::get_string, name, fallback);
}

Cursor Control::get_cursor(Name name, Cursor fallback) const
{
    return look_up<Cursor>(&Properties::get_cursor, name, fallback);
}

Picture Control::get_picture(Name name, const Picture& fallback) const
{
    return look_up<Picture>(&Properties::get_picture, name, fallback);
}

Font Control::get_font(Name name, const Font& fallback) const
{
    return look_up<Font>(&Properties::get_font, name, fallback);
}

std::u16string Control::translate(Name key, std::u16string_view fallback) const
{
    // Does without `look_up`, so a control that isn't skinned is translated too.
    return get_properties().translate_or(key, fallback);
}

} // namespace skinner
