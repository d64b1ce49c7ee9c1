#pragma once

#include "ui/container.h"
#include "ui/form_impl.h"
#include "ui/placement.h"

namespace skinner {

class MenuManager;

/// A top-level skinned window. A handler may destroy the form, even one that runs modally.
class Form : public Container {
public:
    /// A form in a new, visible window that the window of `parent`, if any, owns. Events that the
    /// form doesn't handle go on to `owner`, if any. All three outlive the form.
    Form(Form* parent, Properties& properties, std::u16string_view form_name,
         Listener* owner = nullptr);
    /// The same in a window from `FormImpl::create`, which may be hidden.
    Form(Form* parent, std::unique_ptr<FormImpl> impl, Properties& properties,
         std::u16string_view form_name, Listener* owner = nullptr);
    ~Form() override;

    /// Every form there is, the oldest first.
    [[nodiscard]] static const std::vector<Form*>& all_forms();
    /// The form whose `do_modal` is the innermost one running, or null.
    [[nodiscard]] static Form* modal_form();

    [[nodiscard]] Form* parent() const { return parent_; }
    [[nodiscard]] FormImpl& impl() const { return *impl_; }
    [[nodiscard]] platform::WindowHandle window() const { return impl_->window(); }
    [[nodiscard]] const Font& font() const { return font_; }
    [[nodiscard]] const Picture& background() const { return background_; }

    /// Handles messages until a form closes, this one is destroyed or the device is switched off.
    /// While a form that has a parent runs, the other forms take no input.
    void do_modal();
    [[nodiscard]] bool is_modal() const;
    void show(bool visible);
    /// Hides the form and ends `do_modal`, if `may_close` agrees.
    void close();
    virtual bool may_close() { return true; }
    /// A second start of the program has handed over its command line.
    virtual void on_copydata(std::u16string_view text);

    void reload_skin() override;
    /// Sizes and positions the window as the skin's "StartPosition" properties say.
    virtual void place();
    /// In screen coordinates.
    [[nodiscard]] Point window_position() const;
    void move_window(const Rect& rect);
    /// Raises or lowers the input panel of a Pocket PC.
    void set_sip(bool up);

    void invalidate(const Rect& area) { impl_->invalidate(area); }
    /// Has everything painted afresh.
    void reset_back_buffer() { impl_->reset_back_buffer(); }
    void paint_children(Canvas& canvas, const Rect& clip) { paint(canvas, clip); }

    /// Has `on_timer` called every `seconds` with the id returned, which is never 0 or used twice.
    [[nodiscard]] int set_timer(double seconds);
    void kill_timer(int timer_id);

    [[nodiscard]] MenuManager& menu_manager() const { return *menu_manager_; }
    /// A form has a menu bar while it has a main menu control. A second one is a fatal error.
    void register_menu_main(Control& control);
    void unregister_menu_main(Control& control);
    [[nodiscard]] bool has_menu_main() const { return menu_main_ != nullptr; }
    /// Has the menu bar rebuilt once the current message is handled.
    void update_menu();

private:
    void load_form_properties();
    void message_loop();

    std::unique_ptr<FormImpl> impl_;
    Form* parent_;
    Control* menu_main_ = nullptr;
    std::unique_ptr<MenuManager> menu_manager_;
    Font font_;
    Picture background_;
    StartPosition start_position_ = StartPosition::FromSkin;
    StartPosition start_position_x_ = StartPosition::FromSkin;
    StartPosition start_position_y_ = StartPosition::FromSkin;
};

/// A system message box with an OK button. It lies over `form`, and over every other form too.
void message_box(const Form* form, std::u16string_view caption, std::u16string_view text);

} // namespace skinner
