#pragma once

#include "ui/controls/grid/grid_selection_strategy.h"

#include <utility>

namespace skinner {

/// Keeps the cell that the pointer hovers over.
class GridSelectionStrategyWithHighlight : public virtual GridSelectionStrategy {
public:
    void set_highlight(int column, int row) override
    {
        const GridCell cell{column, row};
        if (std::exchange(highlight_, cell) != cell)
            on_highlight_changed();
    }

    [[nodiscard]] int highlight_column() const override { return highlight_.column; }
    [[nodiscard]] int highlight_row() const override { return highlight_.row; }

private:
    GridCell highlight_;
};

} // namespace skinner
