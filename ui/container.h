#pragma once

#include "ui/control.h"
#include "ui/pointer_button.h"

#include <bitset>
#include <functional>
#include <memory>
#include <vector>

namespace skinner {

/// Holds the controls of one skin form: lays them out, paints them, keeps the focus among them and
/// routes input to them. A form is a container, and every panel has one inside.
///
/// A control's handler may destroy any control, or the container itself. UI thread only.
class Container : public Listener {
public:
    /// An empty `form_name` makes a container that has no design size and no automatic controls.
    /// Events that nobody handles go on to `owner`, if there is one.
    Container(Form& form, Properties& properties, std::u16string_view form_name, Listener* owner);
    ~Container() override;

    [[nodiscard]] Form& get_form() const { return form_; }
    [[nodiscard]] Properties& get_properties() const { return properties_; }
    [[nodiscard]] const std::u16string& form_name() const { return form_name_; }
    /// Takes effect with the next `reload_skin`.
    void set_form_name(std::u16string_view name) { form_name_ = name; }

    /// Makes the controls that the skin lists for the form. The owner calls this once it is built.
    void create_auto_controls();
    /// Makes the automatic controls anew and has every child read its properties. No layout.
    virtual void reload_skin();
    [[nodiscard]] int get_form_int(std::u16string_view name, int fallback) const;
    [[nodiscard]] Point get_form_point(std::u16string_view name, Point fallback = {}) const;
    [[nodiscard]] Picture get_form_picture(std::u16string_view name,
                                           const Picture& fallback = {}) const;

    /// For the constructor and destructor of `Control`. A name that is taken is a fatal error.
    void register_control(Control& control);
    void unregister_control(Control& control);
    [[nodiscard]] Control* find_control(std::u16string_view name) const;
    void sort_by_z_order();
    void on_z_order_changed(Control& /*control*/) { sort_by_z_order(); }

    [[nodiscard]] const Rect& rect() const { return rect_; }
    [[nodiscard]] Size size() const { return rect_.size(); }
    /// The design size, and what the stretching children need beyond it.
    [[nodiscard]] Size min_size() const;
    /// Moves the container and lays out its children by their anchors.
    virtual void set_rect(const Rect& rect);
    /// Moves the container and leaves its children where they are.
    void set_area(const Rect& rect) { rect_ = rect; }
    void relayout();
    void layout_control(Control& control);
    void paint(Canvas& canvas, const Rect& clip);

    [[nodiscard]] bool is_shown() const { return shown_; }
    [[nodiscard]] bool is_enabled() const { return enabled_; }
    void set_shown(bool shown);
    /// Disabling releases the buttons held on a child. Such a release is not a click: the child,
    /// and all that it holds if it is a panel, is disabled by the time it comes, and a disabled
    /// control takes a release for nothing more than the end of the press.
    void set_enabled(bool enabled);

    /// A container is active while its form is the active window, or its panel has the focus.
    [[nodiscard]] bool is_active() const { return active_; }
    virtual void set_active(bool active);
    /// The child that has the focus whenever the container is active.
    [[nodiscard]] Control* focus_control() const { return focus_; }
    [[nodiscard]] virtual bool is_focused(const Control* control) const;
    virtual void set_focus(Control* control);
    /// Steps through the tab order. False when it wrapped around or no child takes the focus.
    bool move_focus(bool forward);
    bool set_native_focus();

    /// These answer whether the input was handled. Tab, Up and Down move the focus if the focus
    /// control leaves them alone; a wrap counts as unhandled, so that the focus can leave a panel.
    virtual bool on_text(std::u16string_view text);
    virtual bool on_key_down(KeyCode key);
    virtual bool on_key_up(KeyCode key);
    bool on_scroll(Point point, int steps);
    virtual void on_timer(int timer_id);

    [[nodiscard]] bool hit_test(Point point) const { return child_at(point) != nullptr; }
    [[nodiscard]] bool accepts_gestures(Point point) const;
    /// The child under the pointer.
    [[nodiscard]] Control* hover_control() const { return hover_; }
    /// True when the pointer has thereby entered a control.
    bool set_hover(Control* control);
    /// The pointer has left the container. A child on which a button is held stays highlighted.
    void drop_hover();

    /// From the first press to the last release, all pointer input goes to the child pressed.
    void pointer_move(Point point);
    void pointer_down(PointerButton button, Point point, bool double_tap);
    void pointer_up(PointerButton button, Point point, bool double_tap);
    void on_pointer_down(Point point, bool double_tap);
    void on_pointer_up(Point point, bool double_tap);
    void on_middle_down(Point point, bool double_tap);
    void on_middle_up(Point point, bool double_tap);
    void on_context_down(Point point, bool double_tap);
    void on_context_up(Point point, bool double_tap);

protected:
    /// For a derived class that must see them go before its own members do.
    void delete_auto_controls();

private:
    void load_design_size();
    void for_each_child(const std::function<void(Control&)>& action);
    void for_each_of(const std::vector<Control*>& children,
                     const std::function<void(Control&)>& action);
    [[nodiscard]] Control* child_at(Point point) const;
    [[nodiscard]] std::vector<Control*> focus_candidates() const;
    /// Makes the child at `point` the hover control. False when there is none afterwards.
    bool hover_at(Point point);
    void release_all_buttons();

    Form& form_;
    Properties& properties_;
    std::u16string form_name_;
    Size design_size_;
    Rect rect_;
    bool shown_ = true;
    bool enabled_ = true;
    bool active_ = false;

    std::vector<Control*> children_; ///< From the lowest to the highest.
    std::vector<std::unique_ptr<Control>> auto_controls_;
    Control* focus_ = nullptr;
    Control* hover_ = nullptr;
    Control* captured_ = nullptr;
    std::bitset<pointer_buttons.size()> buttons_down_;
    Point last_point_;
};

} // namespace skinner
