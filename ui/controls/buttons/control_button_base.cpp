#include "ui/controls/buttons/control_button_base.h"

namespace skinner {

ControlButtonBase::ControlButtonBase(Container& parent, std::u16string_view name, ControlMode mode)
    : Control(parent, name, mode)
{
    drop_behaviour();
    load_button_properties();
}

void ControlButtonBase::load_properties()
{
    Control::load_properties();
    load_button_properties();
}

void ControlButtonBase::load_button_properties()
{
    borders_ = Borders::load(*this);
    states_ = ButtonStates::load(*this, {});
    text_ = get_string(u"Text", text_);
    alignment_ = Alignment::load(*this);
    parse_action(get_string(u"Action"), action_);
}

void ControlButtonBase::drop_behaviour()
{
    behaviour_ = std::make_unique<ControlButtonImpl>(*this, ControlButtonImpl::Presence::Hidden);
}

void ControlButtonBase::set_behaviour(std::unique_ptr<ControlButtonImpl> behaviour)
{
    behaviour_ = std::move(behaviour);
    // Passes the focus on if the button has it and may no longer.
    set_want_focus(Control::want_focus());
}

bool ControlButtonBase::want_focus() const
{
    return Control::want_focus() && behaviour_->is_focusable();
}

void ControlButtonBase::set_text(std::u16string_view text)
{
    if (text == text_)
        return;
    text_ = text;
    behaviour_->on_text_changed();
    invalidate();
}

const ItemStyle& ControlButtonBase::current_style() const
{
    if (!is_enabled())
        return states().disabled;
    if (is_pressed())
        return states().pressed;
    return is_highlighted() ? states().highlighted : states().normal;
}

void ControlButtonBase::paint(Canvas& canvas, const Rect& clip)
{
    if (!behaviour_->is_shown())
        return;
    const ItemStyle& style = current_style();
    style.picture.draw(canvas, rect());
    Control::paint(canvas, clip);
    style.font.draw_text(canvas, style.color, text_, borders_.inside(rect()), alignment_.horizontal,
                         alignment_.vertical);
}

bool ControlButtonBase::hit_test(Point point) const
{
    if (!behaviour_->is_shown() || !Control::hit_test(point))
        return false;
    const Picture& picture = current_style().picture;
    return !picture.bitmap() || !picture.is_transparent_at(point, rect());
}

bool ControlButtonBase::is_pressed() const
{
    return pointer_pressed_ || key_pressed_ || code_pressed_;
}

bool ControlButtonBase::hold(bool& flag, bool pressed)
{
    const bool was_pressed = is_pressed();
    flag = pressed;
    // Ahead of the click, whose handler may run a dialog or destroy the button.
    invalidate();
    return was_pressed && !is_pressed();
}

void ControlButtonBase::set_pressed(bool pressed)
{
    if (hold(code_pressed_, pressed))
        click_at_center();
}

void ControlButtonBase::on_pointer_down(Point /*point*/, bool /*double_tap*/)
{
    hold(pointer_pressed_, true);
}

void ControlButtonBase::on_pointer_up(Point point, bool double_tap)
{
    if (hold(pointer_pressed_, false) && hit_test(point) && is_enabled())
        click({double_tap, point});
}

bool ControlButtonBase::on_key_down(KeyCode key)
{
    if (key != action_key())
        return false;
    hold(key_pressed_, true);
    return true;
}

bool ControlButtonBase::on_key_up(KeyCode key)
{
    if (key != action_key())
        return false;
    if (hold(key_pressed_, false))
        click_at_center();
    return true;
}

void ControlButtonBase::on_focus_lost()
{
    key_pressed_ = false;
    Control::on_focus_lost();
}

void ControlButtonBase::on_command(const NamedCommand& command)
{
    if (command == name())
        click_at_center();
}

void ControlButtonBase::click_at_center()
{
    click({.point = rect().origin() + divide_point(to_point(rect().size()), 2.0)});
}

void ControlButtonBase::click(const ClickEvent& event)
{
    behaviour_->on_click();
    on_click(*this, event);
}

void ControlButtonBase::on_visible_changed(bool shown)
{
    behaviour_->on_visible_changed(shown);
}

void ControlButtonBase::on_enabled_changed(bool /*enabled*/)
{
    behaviour_->on_enabled_changed();
}

} // namespace skinner
