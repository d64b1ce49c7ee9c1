#pragma once

#include "ui/controls/axis.h"
#include "ui/controls/buttons/control_button.h"
#include "ui/controls/panels/control_panel.h"

namespace skinner {

/// A page that moves over a range: by a line with the end buttons, by a page with the spaces beside
/// the thumb, or with the thumb. Each change of position raises `on_scroll_changed`.
///
/// No value is refused. They are adjusted so that min <= position <= position + page <= max.
class ControlScrollBar : public ControlPanel {
public:
    ControlScrollBar(Container& parent, std::u16string_view name,
                     ControlMode mode = ControlMode::Member);

    [[nodiscard]] int position() const { return position_; }
    [[nodiscard]] int page() const { return page_; }
    /// With `force` the parts are laid out even if the position stays.
    void set_position(int value, bool force);
    void set_value(int value) { set_position(value, false); }
    void set_range(int min, int max);
    void set_page(int page);

    void set_rect(const Rect& rect) override;
    void load_properties() override;

protected:
    virtual void on_position_changed() { on_scroll_changed(*this); }

private:
    /// One of the five parts. It steps at once, and again and again while it is held.
    class Button final : public ControlButton {
    public:
        /// `kind_property` is the bar's property that names the part's kind.
        Button(ControlScrollBar& bar, std::u16string_view kind_property);

        void click(const ClickEvent& /*event*/) override {}
        void on_pointer_down(Point point, bool double_tap) override;
        void on_pointer_move(Point point) override;
        void on_pointer_up(Point point, bool double_tap) override;
        void on_timer() override;

    private:
        ControlScrollBar& bar_;
        Point press_offset_;
        int countdown_ = 0;
    };

    void load_scroll_properties();
    void step(const Button& part);
    /// `origin` is where the part's top-left corner would be if it followed the pointer.
    void drag_thumb(const Button& part, Point origin);
    /// The length between the end buttons that the smallest thumb leaves free. May be negative.
    [[nodiscard]] int track_metrics() const;

    Button min_button_{*this, u"KindMin"};
    Button max_button_{*this, u"KindMax"};
    Button space_before_{*this, u"KindSpace"};
    Button space_after_{*this, u"KindSpace"};
    Button thumb_{*this, u"KindTrack"};
    Axis axis_;
    int min_button_size_ = 0;
    int max_button_size_ = 0;
    int min_ = 0;
    int max_ = 0;
    int page_ = 1;
    int position_ = 0;
};

} // namespace skinner
