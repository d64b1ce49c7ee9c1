#pragma once

#include "ui/container.h"

namespace skinner {

/// A control that holds the controls of the skin form named by its "FormTemplate". Input goes in to
/// them, and their events come out through the panel.
///
/// A derived class keeps its children as members, with `container()` as their parent.
class ControlPanel : public Control {
public:
    /// The template is looked for in `properties`, which outlive the panel, or else in the
    /// parent's.
    ControlPanel(Container& parent, std::u16string_view name,
                 ControlMode mode = ControlMode::Member, Properties* properties = nullptr);

    [[nodiscard]] Container& container() { return container_; }
    [[nodiscard]] Container* get_panel_container() override { return &container_; }

    void set_rect(const Rect& rect) override;
    [[nodiscard]] Size min_size() const override;
    void paint(Canvas& canvas, const Rect& clip) override;
    void load_properties() override;

    void on_visible_changed(bool shown) override { container_.set_shown(shown); }
    void on_enabled_changed(bool enabled) override { container_.set_enabled(enabled); }
    bool set_native_focus() override { return container_.set_native_focus(); }
    void on_focus_gained() override;
    void on_focus_lost() override;
    void on_child_focused() override { take_focus(); }

    /// Where a child is hit, or the background is not transparent.
    [[nodiscard]] bool hit_test(Point point) const override;
    [[nodiscard]] bool accepts_gestures(Point point) const override;
    void on_pointer_move(Point point) override { container_.pointer_move(point); }
    void on_pointer_leave() override { container_.drop_hover(); }
    void on_pointer_down(Point point, bool double_tap) override;
    void on_pointer_up(Point point, bool double_tap) override;
    void on_context_down(Point point, bool double_tap) override;
    void on_context_up(Point point, bool double_tap) override;
    void on_middle_down(Point point, bool double_tap) override;
    void on_middle_up(Point point, bool double_tap) override;
    bool on_scroll(Point point, int steps) override { return container_.on_scroll(point, steps); }
    bool on_text(std::u16string_view text) override { return container_.on_text(text); }
    bool on_key_down(KeyCode key) override { return container_.on_key_down(key); }
    bool on_key_up(KeyCode key) override { return container_.on_key_up(key); }
    void on_timer_message(int timer_id) override;

protected:
    /// `set_rect` for a panel that places its children itself.
    void set_container_area(const Rect& rect);

private:
    void load_background();

    Container container_;
    Picture background_;
};

} // namespace skinner
