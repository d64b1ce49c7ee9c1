#pragma once

#include "platform/shell/edit_window.h"
#include "ui/controls/edit/control_edit_impl.h"
#include "ui/system/control_subclass.h"

namespace skinner {

/// The Smartphone's: only the system's edit window knows the keypad's input modes, so one lies over
/// the control and does the editing. Its text is copied back, and its keys go to the form as well.
class ControlEditNativeImpl final : public ControlEditImpl, private ControlSubclass {
public:
    explicit ControlEditNativeImpl(ControlEdit& control);

    [[nodiscard]] bool draws_itself() const override { return false; }
    void move(const Rect& rect) override { platform::MoveWindow(window(), rect); }
    void show(bool visible) override { platform::ShowWindow(window(), visible); }
    void set_input_mode(std::u16string_view name) override;
    void set_read_only(bool read_only) override { edit_.set_read_only(read_only); }
    void set_password_char(char16_t character) override { edit_.set_password_char(character); }
    void set_limit(size_t utf8_bytes) override { edit_.set_limit(utf8_bytes); }
    void set_text(std::u16string_view text) override { platform::SetWindowText(window(), text); }
    void set_selection(int anchor, int caret) override { edit_.set_selection(anchor, caret); }
    bool set_focus() override;
    void focus_and_select_all() override;

private:
    /// The edit window tells its changes to the form's window, where this listens.
    class ControlEditParentMonitor final : public ControlSubclass {
    public:
        explicit ControlEditParentMonitor(ControlEditNativeImpl& impl)
            : impl_(impl)
        {}

    private:
        int on_message(const platform::Message& message, bool& pass_on) override;

        ControlEditNativeImpl& impl_;
    };

    int on_message(const platform::Message& message, bool& pass_on) override;
    void on_en_change();

    ControlEdit& control_;
    ControlEditParentMonitor parent_monitor_{*this};
    platform::EditWindow edit_;
};

} // namespace skinner
