#pragma once

#include "ui/controls/item_style.h"

#include <vector>

namespace skinner {

/// A text on a background picture. It takes neither the pointer nor the focus.
///
/// With "Wrap" the text is broken at blanks, at newlines and at a backslash followed by `n`, for
/// the width that the frame has when the text is set.
class ControlFrame : public Control {
public:
    ControlFrame(Container& parent, std::u16string_view name,
                 ControlMode mode = ControlMode::Member);

    [[nodiscard]] const std::u16string& text() const { return text_; }
    void set_text(std::u16string_view text);
    [[nodiscard]] const std::vector<std::u16string>& lines() const { return lines_; }

    [[nodiscard]] Size min_size() const override;
    [[nodiscard]] bool hit_test(Point /*point*/) const override { return false; }
    void paint(Canvas& canvas, const Rect& clip) override;
    void load_properties() override;

private:
    void load_frame_properties();
    void layout();
    void paint_single_line(Canvas& canvas) const;
    void paint_lines(Canvas& canvas) const;
    void draw_line(Canvas& canvas, std::u16string_view line, const Rect& box,
                   VAlignment vertical) const;

    Borders borders_;
    Alignment alignment_;
    ItemStyle style_;
    bool wrap_ = false;
    bool auto_size_ = false;
    bool ellipsis_ = false;
    std::u16string text_;
    std::vector<std::u16string> lines_;
    Size text_size_; ///< The widest line, and the height of all.
};

} // namespace skinner
