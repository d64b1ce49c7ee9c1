#pragma once

#include "ui/system/keys.h"

namespace skinner {

struct GridCell {
    static constexpr int none = -1;

    int column = none;
    int row = none;

    bool operator==(const GridCell&) const = default;
};

/// What the three parties of a grid ask of one another. A concrete grid derives from `ControlGrid`
/// and from one strategy, which share this class as a virtual base, and adds the model.
class GridSelectionStrategy {
public:
    virtual ~GridSelectionStrategy() = default;

    // The model answers these.

    [[nodiscard]] virtual int row_count() const = 0;
    [[nodiscard]] virtual int column_count() const = 0;

    // The strategy answers these. The pointer may be on no column (-1) or no row (`row_count`).

    [[nodiscard]] virtual bool is_selected(int column, int row) const = 0;
    /// No column stands for the whole row.
    [[nodiscard]] virtual GridCell current_cell() const = 0;
    virtual void on_press(int column, int row) = 0;
    virtual void on_drag(int column, int row) = 0;
    virtual void on_release(int column, int row) = 0;
    virtual void on_context_press(int column, int row) = 0;
    virtual void on_context_release(int column, int row) = 0;
    /// Whether the key was handled.
    virtual bool on_key(KeyCode key) = 0;
    /// The model has gained or lost `count` rows behind the row `after`.
    virtual void on_rows_inserted(int /*after*/, int /*count*/) {}
    virtual void on_rows_removed(int /*after*/, int /*count*/) {}

    virtual void set_highlight(int column, int row) = 0;
    [[nodiscard]] virtual bool is_highlighted(int column, int row) const = 0;
    [[nodiscard]] virtual int highlight_column() const = 0;
    [[nodiscard]] virtual int highlight_row() const = 0;

    // `ControlGrid` answers these. Whoever hears of the two changes must not destroy the grid.

    virtual void on_selection_changed() = 0;
    virtual void on_highlight_changed() = 0;
    virtual void ensure_column_visible(int column) = 0;
    virtual void ensure_row_visible(int row) = 0;
};

} // namespace skinner
