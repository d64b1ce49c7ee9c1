#include "ui/controls/buttons/control_check_box.h"

namespace skinner {

ControlCheckBox::ControlCheckBox(Container& parent, std::u16string_view name, ControlMode mode)
    : ControlButtonBase(parent, name, mode)
{
    load_checkbox_properties();
    make_behaviour();
}

void ControlCheckBox::load_properties()
{
    ControlButtonBase::load_properties();
    load_checkbox_properties();
    // The button has just read "Text", whatever the state.
    if (text_checked_ != text_unchecked_)
        show_text_of_state();
    make_behaviour();
}

void ControlCheckBox::load_checkbox_properties()
{
    checked_ = get_bool(u"Checked", checked_);
    checked_states_ = ButtonStates::load(*this, u"Checked");
    text_unchecked_ = get_string(u"Text", text_unchecked_);
    text_checked_ = get_string(u"CheckedText", text_unchecked_);
}

void ControlCheckBox::make_behaviour()
{
    drop_behaviour();
    set_behaviour(make_check_box_impl(*this));
}

void ControlCheckBox::set_checked(bool checked)
{
    if (checked == checked_)
        return;
    checked_ = checked;
    behaviour().on_checked_changed();
    if (text_checked_ != text_unchecked_)
        show_text_of_state();
    invalidate();
}

void ControlCheckBox::set_text(std::u16string_view text)
{
    text_checked_ = text_unchecked_ = text;
    show_text_of_state();
}

void ControlCheckBox::set_text_for(std::u16string_view text, bool checked)
{
    (checked ? text_checked_ : text_unchecked_) = text;
    show_text_of_state();
}

void ControlCheckBox::show_text_of_state()
{
    ControlButtonBase::set_text(checked_ ? text_checked_ : text_unchecked_);
}

const ButtonStates& ControlCheckBox::states() const
{
    return checked_ ? checked_states_ : ControlButtonBase::states();
}

void ControlCheckBox::click(const ClickEvent& event)
{
    set_checked(!checked_);
    ControlButtonBase::click(event);
}

} // namespace skinner
