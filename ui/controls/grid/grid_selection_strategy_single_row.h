#pragma once

#include "ui/controls/grid/grid_selection_strategy_with_highlight.h"

namespace skinner {

/// One whole row is selected, or none. It follows the pointer and the keys.
class GridSelectionStrategySingleRow : public GridSelectionStrategyWithHighlight {
public:
    [[nodiscard]] int current_row() const { return current_row_; }
    /// Takes any value; -1 is no row. A row of the model is scrolled into view.
    void set_current(int row);

    [[nodiscard]] bool is_selected(int /*column*/, int row) const override
    {
        return row == current_row_;
    }
    [[nodiscard]] bool is_highlighted(int /*column*/, int row) const override
    {
        return row == highlight_row();
    }
    [[nodiscard]] GridCell current_cell() const override { return {.row = current_row_}; }

    void on_press(int /*column*/, int row) override { select_row(row); }
    void on_drag(int /*column*/, int row) override { select_row(row); }
    void on_release(int /*column*/, int /*row*/) override {}
    void on_context_press(int /*column*/, int row) override { select_row(row); }
    void on_context_release(int /*column*/, int /*row*/) override {}
    /// Up in the first row and Down in the last are not handled, so that the focus can move on.
    bool on_key(KeyCode key) override;
    void on_rows_inserted(int after, int count) override;
    void on_rows_removed(int after, int count) override;

private:
    void select_row(int row);
    [[nodiscard]] bool is_in_model(int row) const { return row >= 0 && row < row_count(); }
    /// The row that `key` leads to, or -1.
    [[nodiscard]] int row_for(KeyCode key) const;

    int current_row_ = GridCell::none;
};

} // namespace skinner
