#pragma once

#include "ui/controls/panels/control_scroll_bar.h"

namespace skinner {

/// A panel with two scroll bars, each shown when the content needs it. The derived class calls
/// `layout_content` and then `place_scroll_bars` from its `set_rect`.
class ControlPanelAutoScroll : public ControlPanel {
public:
    ControlPanelAutoScroll(Container& parent, std::u16string_view name,
                           ControlMode mode = ControlMode::Member);

    [[nodiscard]] ControlScrollBar& v_scroll() { return v_scroll_; }
    [[nodiscard]] ControlScrollBar& h_scroll() { return h_scroll_; }
    [[nodiscard]] const ControlScrollBar& v_scroll() const { return v_scroll_; }
    [[nodiscard]] const ControlScrollBar& h_scroll() const { return h_scroll_; }

    /// Shows the bars that `content_size` calls for, and gives `content` the room that is left.
    void layout_content(Control& content, Size content_size);
    /// Puts the bars to the right of that room and below it.
    void place_scroll_bars();

    void load_properties() override;

private:
    void load_scroll_properties();

    ControlScrollBar v_scroll_;
    ControlScrollBar h_scroll_;
    Rect client_;
    int scroll_width_ = 0;
    int scroll_height_ = 0;
    Borders borders_;
    Borders scroll_borders_;
};

} // namespace skinner
