#pragma once

#include "ui/geometry.h"
#include "ui/lifetime.h"
#include "ui/system/control_subclass.h"

#include <memory>
#include <optional>

namespace skinner {

class Form;
class MenuManagerImpl;

/// A form's window posts this to itself when it closes. It ends the innermost modal loop.
inline constexpr platform::MessageId end_of_modal_message = platform::user_message(33);

/// Whether the registry asks that forms paint straight onto the screen, with no back buffer.
[[nodiscard]] bool flicker_setting();

/// Delivers one message of a modal loop. False when it ends the loop.
bool filter_message(const platform::Message& message);

/// The window of a form, with its menu bar. It turns the window's messages into calls on the form.
class FormImpl final : public ControlSubclass, public Lifetime {
public:
    /// A window that `parent`, unless that is `no_window`, owns. Needs an `os::Application`.
    FormImpl(platform::WindowHandle parent, bool visible);
    [[nodiscard]] static std::unique_ptr<FormImpl> create(platform::WindowHandle parent,
                                                          bool visible);
    ~FormImpl() override;

    /// Messages are ignored while there is no form.
    void set_form(Form* form) { form_ = form; }
    [[nodiscard]] MenuManagerImpl& menu_bar() const { return *menu_bar_; }
    /// Rebuilds the menu bar, if the form has one and it is out of date.
    void update_menu_bar();

    void invalidate(const Rect& area);
    void reset_back_buffer();

    /// Activates the window, or else the dialog that has disabled it.
    void bring_to_front();

private:
    int on_message(const platform::Message& message, bool& pass_on) override;
    /// True when the message is consumed.
    bool handle(const platform::Message& message);
    void on_input(const platform::Message& message);

    bool on_activate(bool active);
    void on_close();
    void on_setting_change();
    void on_keystroke(const platform::Message& message);

    void on_paint();
    void paint_form(const platform::DeviceContext& dc, const Rect& area);

    // Every press gets exactly one release, also when the capture is taken away.
    void on_stylus_down(Point point);
    void pointer_down(Point point, bool double_tap);
    void pointer_up(Point point);
    void end_press();

    struct Press {
        bool double_tap = false;
        Point release_point;
    };

    Form* form_ = nullptr;
    std::unique_ptr<MenuManagerImpl> menu_bar_;
    std::optional<Press> press_;
    bool flicker_;
    Rect dirty_;
    platform::Bitmap back_buffer_;
};

} // namespace skinner
