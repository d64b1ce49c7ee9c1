#pragma once

#include "ui/controls/buttons/action.h"
#include "ui/controls/buttons/control_button_impl.h"
#include "ui/controls/item_style.h"

namespace skinner {

/// A picture and a text for each state, and the turning of taps, the action key and the command of
/// its own name into clicks. It can be held by the pointer, the key and code at once, and clicks
/// when the last of them lets go.
class ControlButtonBase : public Control {
public:
    [[nodiscard]] Action action() const { return action_; }
    [[nodiscard]] const std::u16string& text() const { return text_; }
    virtual void set_text(std::u16string_view text);
    [[nodiscard]] virtual const ButtonStates& states() const { return states_; }

    [[nodiscard]] bool is_pressed() const;
    /// Holds the button down from code.
    void set_pressed(bool pressed);
    /// Raises `on_click`, whose handler may destroy the button.
    virtual void click(const ClickEvent& event);
    void click_at_center();

    [[nodiscard]] bool want_focus() const override;
    [[nodiscard]] bool hit_test(Point point) const override;
    void paint(Canvas& canvas, const Rect& clip) override;
    void load_properties() override;

    void on_command(const NamedCommand& command) override;
    void on_pointer_down(Point point, bool double_tap) override;
    void on_pointer_up(Point point, bool double_tap) override;
    bool on_key_down(KeyCode key) override;
    bool on_key_up(KeyCode key) override;
    void on_focus_lost() override;
    void on_visible_changed(bool shown) override;
    void on_enabled_changed(bool enabled) override;

protected:
    /// The button is hidden until the derived class gives it a behaviour.
    ControlButtonBase(Container& parent, std::u16string_view name, ControlMode mode);

    [[nodiscard]] ControlButtonImpl& behaviour() const { return *behaviour_; }
    /// Call this before making the next behaviour, or the old one would take the new one's OK
    /// button away with it.
    void drop_behaviour();
    void set_behaviour(std::unique_ptr<ControlButtonImpl> behaviour);

private:
    void load_button_properties();
    [[nodiscard]] const ItemStyle& current_style() const;
    /// Sets one of the three pressed flags. True when that has released the button.
    bool hold(bool& flag, bool pressed);

    Borders borders_;
    Alignment alignment_;
    ButtonStates states_;
    Action action_ = Action::Nothing;
    std::u16string text_;
    bool pointer_pressed_ = false;
    bool key_pressed_ = false;
    bool code_pressed_ = false;
    std::unique_ptr<ControlButtonImpl> behaviour_;
};

} // namespace skinner
