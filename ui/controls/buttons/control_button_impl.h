#pragma once

#include <memory>

namespace skinner {

class ControlButtonBase;
class ControlCheckBox;

/// How a button shows on this device: on the form, or as the caption, the title bar's OK button or
/// an entry of the soft keys, which it keeps in step with the button. This base class is the plain
/// behaviour, which reacts to nothing.
class ControlButtonImpl {
public:
    /// How much of the skinned button itself there is.
    enum class Presence { Hidden, Shown, Focusable };

    ControlButtonImpl(ControlButtonBase& button, Presence presence)
        : button_(button)
        , presence_(presence)
    {}
    ControlButtonImpl(const ControlButtonImpl&) = delete;
    ControlButtonImpl& operator=(const ControlButtonImpl&) = delete;
    virtual ~ControlButtonImpl() = default;

    /// Whether the button is painted and takes taps.
    [[nodiscard]] bool is_shown() const { return presence_ != Presence::Hidden; }
    [[nodiscard]] bool is_focusable() const { return presence_ == Presence::Focusable; }

    virtual void on_text_changed() {}
    virtual void on_visible_changed(bool /*visible*/) {}
    virtual void on_enabled_changed() {}
    virtual void on_checked_changed() {}
    virtual void on_click() {}

protected:
    [[nodiscard]] ControlButtonBase& button() const { return button_; }

private:
    ControlButtonBase& button_;
    Presence presence_;
};

/// The behaviour for the control's action on this device. Never null.
[[nodiscard]] std::unique_ptr<ControlButtonImpl> make_button_impl(ControlButtonBase& button);
[[nodiscard]] std::unique_ptr<ControlButtonImpl> make_check_box_impl(ControlCheckBox& box);

} // namespace skinner
