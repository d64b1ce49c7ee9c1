#include "ui/controls/grid/grid_selection_strategy_single_row.h"

namespace skinner {

void GridSelectionStrategySingleRow::set_current(int row)
{
    if (std::exchange(current_row_, row) == row)
        return;
    on_selection_changed();
    if (is_in_model(current_row_))
        ensure_row_visible(current_row_);
}

void GridSelectionStrategySingleRow::select_row(int row)
{
    if (is_in_model(row))
        set_current(row);
}

bool GridSelectionStrategySingleRow::on_key(KeyCode key)
{
    const int row = row_for(key);
    if (row < 0 || row_count() == 0)
        return false;
    set_current(row);
    // A pointer that rests on the grid would leave a second row lit.
    set_highlight(0, GridCell::none);
    ensure_row_visible(current_row_);
    return true;
}

int GridSelectionStrategySingleRow::row_for(KeyCode key) const
{
    switch (key) {
    case KeyCode::Up:
    case KeyCode::PageUp:
        return current_row_ == GridCell::none ? 0 : current_row_ - 1;
    case KeyCode::Down:
    case KeyCode::PageDown:
        return is_in_model(current_row_ + 1) ? current_row_ + 1 : GridCell::none;
    case KeyCode::Home:
        return 0;
    case KeyCode::End:
        return row_count() - 1;
    default:
        return GridCell::none;
    }
}

void GridSelectionStrategySingleRow::on_rows_inserted(int after, int count)
{
    if (current_row_ > after)
        set_current(current_row_ + count);
}

void GridSelectionStrategySingleRow::on_rows_removed(int after, int count)
{
    if (current_row_ > after)
        set_current(current_row_ > after + count ? current_row_ - count : GridCell::none);
}

} // namespace skinner
