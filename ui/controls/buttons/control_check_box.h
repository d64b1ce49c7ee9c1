#pragma once

#include "ui/controls/buttons/control_button_base.h"

namespace skinner {

/// A button that toggles with each click, and has other styles and perhaps another text while it
/// is checked. On a Smartphone it is a checkable entry of the soft-key menu.
class ControlCheckBox : public ControlButtonBase {
public:
    ControlCheckBox(Container& parent, std::u16string_view name,
                    ControlMode mode = ControlMode::Member);

    [[nodiscard]] bool is_checked() const { return checked_; }
    /// Raises no event.
    virtual void set_checked(bool checked);
    /// Sets the text of both states.
    void set_text(std::u16string_view text) override;
    virtual void set_text_for(std::u16string_view text, bool checked);

    [[nodiscard]] const ButtonStates& states() const override;
    void click(const ClickEvent& event) override;
    void load_properties() override;

private:
    void load_checkbox_properties();
    void make_behaviour();
    void show_text_of_state();

    bool checked_ = false;
    std::u16string text_unchecked_;
    std::u16string text_checked_;
    ButtonStates checked_states_;
};

} // namespace skinner
