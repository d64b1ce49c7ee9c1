#pragma once

#include "platform/shell/menu.h"
#include "platform/shell/views/caption.h"

#include <functional>

namespace platform {

/// One level of an open menu: its rows, where they are on the screen, and which is highlighted. It
/// scrolls by whole rows when the work area is too low for it, and is then as high as the rows that
/// it shows at the top. Rows are known by their entries' indices.
class MenuPane {
public:
    using Test = std::function<bool(const Caption&)>;

    /// `menu` is not empty and outlives the pane. The first enabled row is highlighted.
    explicit MenuPane(const Menu& menu);

    /// Both keep the pane within the work area.
    void place_at(Point point, MenuAlignment alignment);
    void place_beside(const MenuPane& parent, size_t row);

    [[nodiscard]] const Rect& rect() const { return rect_; }
    [[nodiscard]] const MenuEntry& entry(size_t row) const { return (*menu_)[row]; }
    [[nodiscard]] Rect row_rect(size_t row) const;

    /// These two find enabled rows only.
    [[nodiscard]] std::optional<size_t> row_at(Point point) const;
    [[nodiscard]] std::optional<size_t> find(const Test& test) const;

    [[nodiscard]] std::optional<size_t> highlighted() const { return highlighted_; }
    void highlight(std::optional<size_t> row) { highlighted_ = row; }
    /// Highlights the row and scrolls it into view.
    void go_to(size_t row);
    /// Goes to the next (1) or previous (-1) enabled row, round the ends. With no row highlighted,
    /// that is the first or the last one.
    void step(int direction);

    [[nodiscard]] bool can_scroll() const { return content_height_ > viewport().height(); }
    /// How far the rows are scrolled. Always to the top of a row, so that none is cut off there.
    [[nodiscard]] int scroll() const { return scroll_; }
    enum class Rounding { Down, Nearest, Up };
    /// Scrolls to the top of a row near `offset`: that at or above it, the nearest, or that at or
    /// below it.
    void scroll_to(int offset, Rounding rounding = Rounding::Nearest);
    /// Turns the page if `point` is on one of the two arrows.
    void tap_arrow(Point point);

    void paint(const DeviceContext& dc) const;

private:
    struct Row {
        Caption caption;
        int top = 0; ///< Within the scrolled content.
    };

    [[nodiscard]] Rect viewport() const;
    /// As far as it scrolls: to the top of the first row from which all the rest are shown.
    [[nodiscard]] int greatest_scroll() const;
    /// The most of the rows' height, counted from the first, that `height` shows whole.
    [[nodiscard]] int whole_rows_within(int height) const;
    void move_to(Point origin);
    /// The arrow beyond `edge`, towards which the rows fade out if there are more of them.
    void paint_end(const DeviceContext& dc, int edge, int outward, bool has_more) const;
    void paint_row(const DeviceContext& dc, size_t row) const;

    const Menu* menu_;
    std::vector<Row> rows_;
    int content_height_ = 0;
    int end_height_ = 0; ///< Above and below the rows: padding, or an arrow.
    Rect rect_;
    int scroll_ = 0;
    std::optional<size_t> highlighted_;
};

} // namespace platform
