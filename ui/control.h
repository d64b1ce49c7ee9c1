#pragma once

#include "ui/anchor.h"
#include "ui/geometry.h"
#include "ui/graphics/canvas.h"
#include "ui/graphics/font.h"
#include "ui/graphics/picture.h"
#include "ui/listener.h"
#include "ui/system/cursor.h"
#include "ui/system/keys.h"

#include <string>
#include <string_view>

namespace skinner {

class Container;
class Form;
class Properties;

/// Where a control finds its properties.
enum class ControlMode {
    Member,     ///< In its container's form, under its own name.
    Kind,       ///< In the skin's kind of the given name. The control itself has no name.
    NotSkinned, ///< Nowhere: every property has its default.
};

/// The base of everything on a form. A control never draws of its own accord: it calls
/// `invalidate`, and the form calls `paint` later.
///
/// Points and rectangles are in the form's client coordinates. UI thread only.
class Control : public Listener {
public:
    /// Reads the common properties and joins `parent`, which outlives the control. A derived class
    /// reads its own properties in its constructor, and again in `load_properties`.
    Control(Container& parent, std::u16string_view name, ControlMode mode = ControlMode::Member);
    ~Control() override;

    [[nodiscard]] const std::u16string& name() const { return name_; }
    [[nodiscard]] ControlMode mode() const { return mode_; }
    [[nodiscard]] Container& get_container() const { return parent_; }
    [[nodiscard]] Form& get_form() const;
    [[nodiscard]] Properties& get_properties() const;
    /// The container inside a panel; null for any other control.
    [[nodiscard]] virtual Container* get_panel_container() { return nullptr; }

    /// Where the layout has put the control.
    [[nodiscard]] const Rect& rect() const { return rect_; }
    virtual void set_rect(const Rect& rect);
    /// `set_rect` with the current rectangle, so that the control lays out its content again.
    void apply_rect();
    /// Where the control lies in a container of the design size, measured from its origin.
    [[nodiscard]] const Rect& design_rect() const { return design_rect_; }
    /// Lays out the whole container again.
    void set_design_rect(const Rect& rect);
    [[nodiscard]] virtual Size min_size() const { return design_rect_.size(); }
    [[nodiscard]] Anchor anchor_x() const { return anchor_x_; }
    [[nodiscard]] Anchor anchor_y() const { return anchor_y_; }
    /// Higher is above.
    [[nodiscard]] int z_order() const { return z_order_; }
    virtual void set_z_order(int z_order);

    /// These two hold only while they hold for the container as well.
    [[nodiscard]] bool is_visible() const;
    [[nodiscard]] bool is_enabled() const;
    void set_visible(bool visible);
    void set_enabled(bool enabled);
    /// The container calls these when it is shown, hidden, enabled or disabled.
    void notify_visible();
    void notify_enabled();
    virtual void on_visible_changed(bool /*shown*/) {}
    virtual void on_enabled_changed(bool /*enabled*/) {}

    [[nodiscard]] int tab_order() const { return tab_order_; }
    [[nodiscard]] virtual bool want_focus() const { return want_focus_; }
    virtual void set_want_focus(bool want_focus);
    [[nodiscard]] bool is_focused() const;
    /// Takes the focus in its container, as does every panel around it.
    void take_focus();
    /// Gives the system's keyboard focus to the control's own window. False when it has none.
    virtual bool set_native_focus() { return false; }
    virtual void on_focus_gained() { invalidate(); }
    virtual void on_focus_lost() { invalidate(); }
    void on_child_focused() override {}

    /// Has the control's rectangle repainted, if it is visible.
    void invalidate();
    /// Draws the focus picture. `clip` is the area being repainted; the canvas clips to it.
    virtual void paint(Canvas& canvas, const Rect& clip);

    [[nodiscard]] virtual bool hit_test(Point point) const { return rect_.contains(point); }
    /// Whether tap-and-hold at `point` means the context button.
    [[nodiscard]] virtual bool accepts_gestures(Point /*point*/) const { return gestures_; }
    [[nodiscard]] virtual const Cursor& cursor() const { return cursor_; }
    /// Whether the control is the one under the pointer.
    [[nodiscard]] bool is_highlighted() const;
    virtual void on_pointer_enter() {}
    virtual void on_pointer_move(Point /*point*/) {}
    virtual void on_pointer_leave() {}
    /// The control that got a press gets its release, wherever that happens.
    virtual void on_pointer_down(Point /*point*/, bool /*double_tap*/) {}
    virtual void on_pointer_up(Point /*point*/, bool /*double_tap*/) {}
    virtual void on_context_down(Point /*point*/, bool /*double_tap*/) {}
    virtual void on_context_up(Point /*point*/, bool /*double_tap*/) {}
    virtual void on_middle_down(Point /*point*/, bool /*double_tap*/) {}
    virtual void on_middle_up(Point /*point*/, bool /*double_tap*/) {}

    /// These answer whether the input was handled.
    virtual bool on_scroll(Point /*point*/, int /*steps*/) { return false; }
    virtual bool on_text(std::u16string_view /*text*/) { return false; }
    virtual bool on_key_down(KeyCode /*key*/) { return false; }
    virtual bool on_key_up(KeyCode /*key*/) { return false; }
    [[nodiscard]] static bool is_modifier_down(KeyCode key) { return modifier_down(key); }

    /// Has `on_timer` called every `seconds` until stopped. Replaces a running timer.
    void start_timer(double seconds);
    void stop_timer();
    virtual void on_timer() {}
    /// Every timer of the form comes here.
    virtual void on_timer_message(int timer_id);

    /// Called when the skin or the language has changed.
    virtual void load_properties() { load_control_properties(); }

    /// The control's property `name`, or else `fallback`.
    using Name = std::u16string_view;
    [[nodiscard]] int get_int(Name name, int fallback) const;
    [[nodiscard]] bool get_bool(Name name, bool fallback) const;
    [[nodiscard]] int get_scaled_int(Name name, int fallback) const;
    [[nodiscard]] Point get_scaled_point(Name name, Point fallback = {}) const;
    [[nodiscard]] Color get_color(Name name, Color fallback = {}) const;
    [[nodiscard]] std::u16string get_string(Name name, std::u16string_view fallback = {}) const;
    [[nodiscard]] Cursor get_cursor(Name name, Cursor fallback = {}) const;
    [[nodiscard]] Picture get_picture(Name name, const Picture& fallback = {}) const;
    [[nodiscard]] Font get_font(Name name, const Font& fallback = Font()) const;
    /// The language's text for `key`, or else `fallback`.
    [[nodiscard]] std::u16string translate(Name key, std::u16string_view fallback) const;

private:
    void load_control_properties();
    void pass_focus_on();
    template <typename Result, typename Getter, typename Fallback>
    Result look_up(Getter getter, Name name, const Fallback& fallback) const;

    ControlMode mode_;
    Container& parent_;
    std::u16string name_;
    std::u16string kind_name_;
    Rect rect_;
    Rect design_rect_;
    Anchor anchor_x_ = Anchor::MinSide;
    Anchor anchor_y_ = Anchor::MinSide;
    int z_order_ = 0;
    int tab_order_ = 0;
    int timer_id_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    bool want_focus_ = true;
    bool gestures_ = false;
    Cursor cursor_;
    Picture focus_picture_;
};

} // namespace skinner
