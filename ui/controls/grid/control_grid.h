#pragma once

#include "base/scheduler/timer.h"
#include "ui/controls/grid/grid_selection_strategy.h"
#include "ui/controls/item_style.h"
#include "ui/controls/panels/control_panel_auto_scroll.h"

#include <vector>

namespace skinner {

/// Rows and columns that scroll, under an optional header. The derived class supplies the model,
/// paints the cells and mixes in a selection strategy. Only the rows in view are ever looked at.
///
/// The grid raises its events on itself, so the derived class may handle them or let them climb.
class ControlGrid : public ControlPanelAutoScroll,
                    private liba::Timer::Listener,
                    public virtual GridSelectionStrategy {
public:
    ControlGrid(Container& parent, std::u16string_view name,
                ControlMode mode = ControlMode::Member);

    /// Call this once the model is there, and whenever its number of rows or columns has changed.
    /// To be painted with a number of columns that the grid doesn't know of is a fatal error.
    void refresh();

    /// All rows are as high as the first.
    [[nodiscard]] virtual int row_height(int /*row*/) const { return item_height_; }
    [[nodiscard]] virtual int header_height() const { return 0; }
    [[nodiscard]] Point cell_position(int column, int row) const;
    [[nodiscard]] Size cell_size(int column, int row) const;

    /// Lays `editor`, a child of `container()`, over the cell and gives it the focus, unless the
    /// grid is disabled. It must live until `on_inplace_edit_done`, where its text is to be read.
    ///
    /// Return, a press elsewhere, the loss of the focus and the next edit commit. Escape and
    /// disabling the grid cancel.
    void start_inplace_edit(Control* editor, int column, int row);
    void end_inplace_edit(bool commit);

    /// Raises `on_item_context_menu` for the current cell, as Apps and a held Return do.
    void open_context_menu();

    using Control::is_highlighted;
    using Control::on_highlight_changed;
    using Control::on_selection_changed;
    using GridSelectionStrategy::is_highlighted;
    void on_selection_changed() override;
    void on_highlight_changed() override;
    void ensure_column_visible(int column) override;
    void ensure_row_visible(int row) override;

    void load_properties() override;
    void set_rect(const Rect& rect) override;
    void paint(Canvas& canvas, const Rect& clip) override;
    [[nodiscard]] bool hit_test(Point point) const override;
    void on_focus_lost() override;
    void on_enabled_changed(bool enabled) override;
    void on_pointer_down(Point point, bool double_tap) override;
    void on_context_down(Point point, bool double_tap) override;
    void on_middle_down(Point point, bool double_tap) override;
    /// Return is left unhandled unless it ends an edit, so that the derived class can act on it.
    bool on_key_down(KeyCode key) override;
    bool on_key_up(KeyCode key) override;
    void on_scroll_changed(Control& sender) override;

protected:
    /// In pixels or, if negative, a weight by which the column shares the room that is left.
    [[nodiscard]] virtual int column_width(int /*column*/) const { return -1; }
    virtual void paint_cell(int column, int row, Canvas& canvas, const Rect& cell, bool selected,
                            bool highlighted) = 0;
    virtual void paint_header_cell(int /*column*/, Canvas& /*canvas*/, const Rect& /*cell*/) {}

    /// A press in this much of the first column selects nothing and goes to `on_leading_press`.
    [[nodiscard]] virtual int leading_width(int /*row*/) const { return 0; }
    virtual void on_leading_press(const GridItemEvent& /*event*/) {}

    [[nodiscard]] const ItemStyle& item_style(bool selected, bool highlighted) const;
    [[nodiscard]] virtual const ItemStyle& get_item_style(bool selected, bool highlighted) const
    {
        return item_style(selected, highlighted);
    }
    [[nodiscard]] const ItemStyle& header_style() const { return header_normal_; }

    virtual void fire_item_click(const GridItemEvent& event);
    virtual void fire_item_context_menu(const GridItemEvent& event);
    virtual void fire_header_click(const GridHeaderEvent& event);
    virtual void fire_header_context_menu(const GridHeaderEvent& event);
    virtual void fire_inplace_edit_done(const GridEditEvent& event);

private:
    /// The child that covers the room between the borders and the bars. It paints the cells and
    /// turns the pointer's doings into events about them.
    class Painter final : public Control {
    public:
        explicit Painter(ControlGrid& grid);

        /// The cell, brought within the painter.
        [[nodiscard]] Rect cell_rect(int column, int row) const;

        void paint(Canvas& canvas, const Rect& clip) override;
        [[nodiscard]] bool accepts_gestures(Point point) const override;
        void on_pointer_move(Point point) override;
        void on_pointer_leave() override;
        void on_pointer_down(Point point, bool double_tap) override;
        void on_pointer_up(Point point, bool double_tap) override;
        void on_context_down(Point point, bool double_tap) override;
        void on_context_up(Point point, bool double_tap) override;
        bool on_scroll(Point point, int steps) override;

    private:
        /// The items reach down to the bottom, even below the last row.
        enum class Area { Header, Items, None };

        void paint_header(Canvas& canvas);
        void paint_row(Canvas& canvas, int row);
        [[nodiscard]] Area area_at(Point point) const;
        /// Where a release at `point` acts: nowhere while the painter is disabled.
        [[nodiscard]] Area release_area_at(Point point) const;
        [[nodiscard]] int column_at(Point point) const;
        [[nodiscard]] int row_at(Point point) const;
        [[nodiscard]] GridItemEvent item_at(Point point, bool double_tap = false) const;
        [[nodiscard]] bool is_leading(const GridItemEvent& item) const;
        void highlight_at(Point point);

        ControlGrid& grid_;
        Area pressed_area_ = Area::None;
        bool context_pressed_ = false;
    };

    void load_grid_properties();
    [[nodiscard]] int fixed_width() const;
    void layout_columns();
    void place_editor();
    void commit_if_outside_editor(Point point);
    void on_timer_expired(liba::Timer* /*timer*/) override { open_context_menu(); }

    [[nodiscard]] const Picture& state_picture() const;
    [[nodiscard]] int first_visible_row() const { return v_scroll().position(); }
    /// The number of columns at the last layout.
    [[nodiscard]] int laid_out_columns() const;
    /// From the left edge of the first column. Any index will do: it is brought within the ends.
    [[nodiscard]] int column_edge(int column) const;

    Picture normal_;
    Picture highlighted_;
    Picture disabled_;
    ItemStyle item_normal_;
    ItemStyle item_selection_;
    ItemStyle item_highlight_;
    ItemStyle item_selection_highlight_;
    ItemStyle header_normal_;
    int item_height_ = 0;

    std::vector<int> column_edges_{0}; ///< One more than there are columns.
    Control* editor_ = nullptr;
    GridCell edited_cell_;
    liba::Timer hold_timer_{this};
    Painter painter_{*this};
};

} // namespace skinner
