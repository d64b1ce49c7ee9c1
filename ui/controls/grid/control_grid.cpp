#include "ui/controls/grid/control_grid.h"

#include "base/diagnostics/fatal_error.h"

#include <algorithm>
#include <utility>

namespace skinner {
namespace {

constexpr int default_item_height = 40;
constexpr double hold_seconds = 0.5;
constexpr int above_the_cells = 1;

} // namespace

ControlGrid::ControlGrid(Container& parent, std::u16string_view name, ControlMode mode)
    : ControlPanelAutoScroll(parent, name, mode)
{
    load_grid_properties();
}

void ControlGrid::load_properties()
{
    ControlPanelAutoScroll::load_properties();
    load_grid_properties();
}

void ControlGrid::load_grid_properties()
{
    item_height_ = get_scaled_int(u"ItemHeight", default_item_height);
    item_normal_ = ItemStyle::load(*this, u"ItemNormal", {});
    item_selection_ = ItemStyle::load(*this, u"ItemSelection", item_normal_);
    item_highlight_ = ItemStyle::load(*this, u"ItemHighlight", item_normal_);
    item_selection_highlight_ = ItemStyle::load(*this, u"ItemSelectionHighlight", item_selection_);
    header_normal_ = ItemStyle::load(*this, u"HeaderNormal", item_normal_);
    normal_ = get_picture(u"Normal");
    highlighted_ = get_picture(u"Highlighted", normal_);
    disabled_ = get_picture(u"Disabled", normal_);
}

void ControlGrid::refresh()
{
    apply_rect();
    invalidate();
}

void ControlGrid::set_rect(const Rect& rect)
{
    set_container_area(rect);
    const int rows = row_count();
    const int height = row_height(0);
    layout_content(painter_, {fixed_width(), header_height() + height * rows});
    layout_columns();
    if (height > 0) {
        v_scroll().set_range(0, rows);
        v_scroll().set_page((painter_.rect().height() - header_height()) / height);
        h_scroll().set_range(0, column_edges_.back());
        h_scroll().set_page(painter_.rect().width());
    }
    place_scroll_bars();
    place_editor();
}

int ControlGrid::fixed_width() const
{
    int width = 0;
    for (int column = 0; column < column_count(); ++column)
        width += std::max(0, column_width(column));
    return width;
}

void ControlGrid::layout_columns()
{
    int weights = 0;
    int last_weighted = GridCell::none;
    for (int column = 0; column < column_count(); ++column) {
        if (const int width = column_width(column); width < 0) {
            weights += width;
            last_weighted = column;
        }
    }

    const int rest = std::max(0, painter_.rect().width() - fixed_width());
    int remaining = rest;
    column_edges_ = {0};
    for (int column = 0; column < column_count(); ++column) {
        int width = column_width(column);
        if (width < 0 && weights < 0) {
            // The last one takes what rounding has left over.
            width = column == last_weighted ? remaining : rest * width / weights;
            remaining -= width;
        }
        column_edges_.push_back(column_edges_.back() + width);
    }
}

int ControlGrid::laid_out_columns() const
{
    return static_cast<int>(column_edges_.size()) - 1;
}

int ControlGrid::column_edge(int column) const
{
    return column_edges_[std::clamp(column, 0, laid_out_columns())];
}

Point ControlGrid::cell_position(int column, int row) const
{
    return painter_.rect().origin() +
           Point{column_edge(column) - h_scroll().position(),
                 header_height() + row_height(row) * (row - first_visible_row())};
}

Size ControlGrid::cell_size(int column, int row) const
{
    return {column_edge(column + 1) - column_edge(column), row_height(row)};
}

void ControlGrid::ensure_row_visible(int row)
{
    const int page = std::max(1, v_scroll().page());
    v_scroll().set_value(std::clamp(first_visible_row(), row - page + 1, row));
}

void ControlGrid::ensure_column_visible(int column)
{
    if (column < 0 || column >= laid_out_columns())
        return;
    // Of a column that is wider than the view, the left edge shows.
    const int right_in_view = column_edge(column + 1) - painter_.rect().width();
    h_scroll().set_value(
        std::min(std::max(h_scroll().position(), right_in_view), column_edge(column)));
}

void ControlGrid::on_scroll_changed(Control& sender)
{
    if (&sender == &v_scroll() || &sender == &h_scroll())
        invalidate();
    ControlPanelAutoScroll::on_scroll_changed(sender);
}

void ControlGrid::on_selection_changed()
{
    invalidate();
    on_selection_changed(*this);
}

void ControlGrid::on_highlight_changed()
{
    invalidate();
    on_highlight_changed(*this);
}

const ItemStyle& ControlGrid::item_style(bool selected, bool highlighted) const
{
    if (selected)
        return highlighted ? item_selection_highlight_ : item_selection_;
    return highlighted ? item_highlight_ : item_normal_;
}

const Picture& ControlGrid::state_picture() const
{
    if (!is_enabled())
        return disabled_;
    return is_highlighted() ? highlighted_ : normal_;
}

void ControlGrid::paint(Canvas& canvas, const Rect& clip)
{
    state_picture().draw(canvas, rect());
    ControlPanelAutoScroll::paint(canvas, clip);
}

bool ControlGrid::hit_test(Point point) const
{
    return ControlPanelAutoScroll::hit_test(point) ||
           !state_picture().is_transparent_at(point, rect());
}

void ControlGrid::start_inplace_edit(Control* editor, int column, int row)
{
    const auto alive = watch();
    end_inplace_edit(true);
    // The command may come from a menu that was opened before the grid was disabled.
    if (!alive || !editor || !is_enabled())
        return;
    if (&editor->get_container() != get_panel_container()) {
        liba::fatal_error(u"ControlGrid::start_inplace_edit",
                          u"inplace_control->get_container() != get_panel_container()");
    }
    // The Return that led here may have been released in a menu.
    hold_timer_.stop();
    editor_ = editor;
    edited_cell_ = {column, row};
    editor->set_z_order(above_the_cells);
    apply_rect();
    editor->take_focus();
}

void ControlGrid::place_editor()
{
    if (!editor_)
        return;
    const auto [column, row] = edited_cell_;
    ensure_column_visible(column);
    ensure_row_visible(row);
    const Rect cell = Rect::at(cell_position(column, row), cell_size(column, row));
    editor_->set_rect(cell.intersected(painter_.rect()));
    editor_->set_visible(true);
}

void ControlGrid::end_inplace_edit(bool commit)
{
    Control* editor = std::exchange(editor_, nullptr);
    if (!editor)
        return;
    const GridCell cell = std::exchange(edited_cell_, {});
    editor->set_visible(false);
    container().set_focus(nullptr);

    const auto alive = watch();
    fire_inplace_edit_done({cell.column, cell.row, commit});
    if (alive)
        invalidate();
}

void ControlGrid::commit_if_outside_editor(Point point)
{
    if (editor_ && !editor_->hit_test(point))
        end_inplace_edit(true);
}

void ControlGrid::on_focus_lost()
{
    hold_timer_.stop();
    ControlPanelAutoScroll::on_focus_lost();
    end_inplace_edit(true);
}

void ControlGrid::on_enabled_changed(bool enabled)
{
    hold_timer_.stop();
    const auto alive = watch();
    ControlPanelAutoScroll::on_enabled_changed(enabled);
    if (alive && !enabled)
        end_inplace_edit(false);
}

void ControlGrid::on_pointer_down(Point point, bool double_tap)
{
    const auto alive = watch();
    ControlPanelAutoScroll::on_pointer_down(point, double_tap);
    if (alive)
        commit_if_outside_editor(point);
}

void ControlGrid::on_context_down(Point point, bool double_tap)
{
    const auto alive = watch();
    ControlPanelAutoScroll::on_context_down(point, double_tap);
    if (alive)
        commit_if_outside_editor(point);
}

void ControlGrid::on_middle_down(Point point, bool double_tap)
{
    const auto alive = watch();
    ControlPanelAutoScroll::on_middle_down(point, double_tap);
    if (alive)
        commit_if_outside_editor(point);
}

bool ControlGrid::on_key_down(KeyCode key)
{
    if (editor_) {
        if (key != KeyCode::Return && key != KeyCode::Escape)
            return ControlPanelAutoScroll::on_key_down(key);
        end_inplace_edit(key == KeyCode::Return);
        return true;
    }
    if (key == action_key()) {
        if (!hold_timer_.is_running())
            hold_timer_.start(hold_seconds);
        return false;
    }
    if (key == KeyCode::Apps) {
        open_context_menu();
        return true;
    }
    if (!on_key(key))
        return false;
    refresh();
    return true;
}

bool ControlGrid::on_key_up(KeyCode key)
{
    if (key == action_key())
        hold_timer_.stop();
    return editor_ && ControlPanelAutoScroll::on_key_up(key);
}

void ControlGrid::open_context_menu()
{
    const auto [column, row] = current_cell();
    const Rect cell = painter_.cell_rect(column, row);
    const Rect& view = painter_.rect();
    const Point fallback = view.origin() + Point{view.width() / 5, view.height() / 5};
    const Point corner{column == GridCell::none ? fallback.x : cell.left,
                       row == GridCell::none ? fallback.y : cell.top};
    const Point half{cell.width() / 2, cell.height() / 2};
    fire_item_context_menu({column, row, half, corner + half});
}

void ControlGrid::fire_item_click(const GridItemEvent& event)
{
    on_item_click(*this, event);
}

void ControlGrid::fire_item_context_menu(const GridItemEvent& event)
{
    on_item_context_menu(*this, event);
}

void ControlGrid::fire_header_click(const GridHeaderEvent& event)
{
    on_header_click(*this, event);
}

void ControlGrid::fire_header_context_menu(const GridHeaderEvent& event)
{
    on_header_context_menu(*this, event);
}

void ControlGrid::fire_inplace_edit_done(const GridEditEvent& event)
{
    on_inplace_edit_done(*this, event);
}

} // namespace skinner
