#pragma once

#include "platform/text/line_editor.h"
#include "platform/text/line_layout.h"
#include "ui/controls/edit/control_edit_impl.h"
#include "ui/controls/item_style.h"
#include "ui/menus/menu_item.h"

namespace skinner {

/// A text box of one line. Each change of the text, by the user or by a call, raises
/// `on_text_changed` once.
///
/// On a Pocket PC it draws and edits by itself. On a Smartphone a window of the system does both,
/// and the control takes no input and doesn't know of the user's selection.
class ControlEdit : public Control {
public:
    ControlEdit(Container& parent, std::u16string_view name,
                ControlMode mode = ControlMode::Member);

    [[nodiscard]] std::u16string get_text() const { return line_.text(); }
    /// Leaves the caret at the end, unless the text is the same as before.
    void set_text(std::u16string_view text);
    /// For the native window, which already shows `text`.
    void take_native_text(std::u16string_view text);
    [[nodiscard]] bool is_password() const { return line_.password_char() != 0; }

    /// The selection runs from the anchor to the caret. Both are brought within the text.
    [[nodiscard]] int anchor() const { return line_.anchor(); }
    [[nodiscard]] int caret() const { return line_.caret(); }
    void set_selection(int anchor, int caret);
    void replace_selection(std::u16string_view text);
    void delete_selection() { replace_selection({}); }
    /// Puts the selection on the clipboard, even an empty one.
    void copy() const;
    /// Leaves out tabs, line breaks and the like.
    void paste();

    /// Where a tap at `point` puts the caret in the text as it was last painted.
    [[nodiscard]] int char_index_at(Point point) const;
    void show_context_menu(Point point);

    void load_properties() override;
    void set_rect(const Rect& rect) override;
    void paint(Canvas& canvas, const Rect& clip) override;
    void on_visible_changed(bool shown) override { impl_->show(shown); }
    bool set_native_focus() override { return impl_->set_focus(); }
    void on_focus_gained() override;
    void on_focus_lost() override;
    void on_timer() override;

    [[nodiscard]] bool hit_test(Point point) const override;
    [[nodiscard]] bool accepts_gestures(Point /*point*/) const override { return true; }
    void on_pointer_down(Point point, bool double_tap) override;
    void on_pointer_move(Point point) override;
    void on_pointer_up(Point point, bool double_tap) override;
    void on_context_up(Point point, bool double_tap) override;
    /// An empty text clears the box.
    bool on_text(std::u16string_view text) override;
    bool on_key_down(KeyCode key) override;

protected:
    virtual void fire_text_changed() { on_text_changed(*this); }
    virtual void fire_click(const ClickEvent& event) { on_click(*this, event); }

private:
    void load_edit_properties();

    /// Carries out what the user asks for, if it is allowed.
    void perform(platform::EditCommand command);
    /// Shows an edit, and raises the event if the text is no longer `before`.
    void finish_edit(const std::u16string& before);
    [[nodiscard]] MenuItem context_menu() const;

    [[nodiscard]] const ItemStyle& state_style() const;
    [[nodiscard]] Rect text_area() const { return borders_.inside(rect()); }
    [[nodiscard]] bool is_caret_visible() const;
    void update_layout();
    void paint_selection(Canvas& canvas) const;
    void paint_text(Canvas& canvas) const;

    ItemStyle normal_;
    ItemStyle highlighted_;
    ItemStyle disabled_;
    ItemStyle read_only_;
    Picture selection_picture_;
    Color selection_color_;
    Borders borders_;
    std::u16string input_mode_;

    platform::LineEditor line_;
    platform::LineLayout layout_;
    int blink_counter_ = 0;
    bool selecting_ = false; ///< From a press of the pointer to its release.
    Point press_point_;
    std::unique_ptr<ControlEditImpl> impl_;
};

} // namespace skinner
