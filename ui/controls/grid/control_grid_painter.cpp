#include "base/diagnostics/fatal_error.h"
#include "ui/controls/grid/control_grid.h"

#include <algorithm>
#include <utility>

namespace skinner {
namespace {

constexpr int rows_per_scroll_step = 3;

GridHeaderEvent header_event(const GridItemEvent& item)
{
    return {item.column, item.offset, item.position, item.double_tap};
}

} // namespace

ControlGrid::Painter::Painter(ControlGrid& grid)
    : Control(grid.container(), {}, ControlMode::NotSkinned)
    , grid_(grid)
{
    // The grid takes the keys itself. Inside it, only an editor has the focus.
    set_want_focus(false);
}

void ControlGrid::Painter::paint(Canvas& canvas, const Rect& /*clip*/)
{
    if (grid_.laid_out_columns() != grid_.column_count()) {
        liba::fatal_error(u"ControlGrid::Painter::paint",
                          u"Number of items in grid " + grid_.name() +
                              u" had changed, but no refresh was called");
    }
    canvas.push_clip(rect());
    paint_header(canvas);
    const int rows = grid_.row_height(0) > 0 ? grid_.row_count() : 0;
    for (int row = grid_.first_visible_row();
         row < rows && grid_.cell_position(0, row).y < rect().bottom; ++row)
        paint_row(canvas, row);
    canvas.pop_clip();
}

void ControlGrid::Painter::paint_header(Canvas& canvas)
{
    for (int column = 0; column < grid_.laid_out_columns(); ++column) {
        const Point origin{grid_.cell_position(column, 0).x, rect().top};
        const Size size{grid_.cell_size(column, 0).width, grid_.header_height()};
        grid_.paint_header_cell(column, canvas, Rect::at(origin, size));
    }
}

void ControlGrid::Painter::paint_row(Canvas& canvas, int row)
{
    for (int column = 0; column < grid_.laid_out_columns(); ++column) {
        const Rect cell = Rect::at(grid_.cell_position(column, row), grid_.cell_size(column, row));
        grid_.paint_cell(column, row, canvas, cell, grid_.is_selected(column, row),
                         grid_.is_highlighted(column, row));
    }
}

Rect ControlGrid::Painter::cell_rect(int column, int row) const
{
    const Point position = grid_.cell_position(column, row);
    const Size size = grid_.cell_size(column, row);
    const int header = grid_.header_height();
    const int left = std::max(rect().left, std::min(position.x, rect().right));
    const int top = std::max(rect().top + header, std::min(position.y, rect().bottom - header));
    return Rect::at({left, top}, {std::min(size.width, rect().right - left), size.height});
}

ControlGrid::Painter::Area ControlGrid::Painter::area_at(Point point) const
{
    if (point.y < rect().top)
        return Area::None;
    if (point.y < rect().top + grid_.header_height())
        return Area::Header;
    return point.y < rect().bottom ? Area::Items : Area::None;
}

ControlGrid::Painter::Area ControlGrid::Painter::release_area_at(Point point) const
{
    return is_enabled() ? area_at(point) : Area::None;
}

int ControlGrid::Painter::column_at(Point point) const
{
    if (point.x < rect().left)
        return GridCell::none;
    for (int column = 0; column < grid_.laid_out_columns(); ++column) {
        if (point.x < grid_.cell_position(column + 1, 0).x)
            return column;
    }
    return GridCell::none;
}

// Above and below the view, the nearest row in it. So a drag that leaves the grid keeps a row.
int ControlGrid::Painter::row_at(Point point) const
{
    const int height = grid_.row_height(0);
    if (height <= 0)
        return grid_.row_count();
    const int depth = std::min(point.y, rect().bottom - 1) - rect().top - grid_.header_height();
    return std::min(grid_.first_visible_row() + std::max(0, depth) / height, grid_.row_count());
}

GridItemEvent ControlGrid::Painter::item_at(Point point, bool double_tap) const
{
    const int column = column_at(point);
    const int row = row_at(point);
    const Point inside = point - grid_.cell_position(column, row);
    const Point offset{column != GridCell::none ? inside.x : 0,
                       row < grid_.row_count() ? inside.y : 0};
    return {column, row, offset, point, double_tap};
}

bool ControlGrid::Painter::is_leading(const GridItemEvent& item) const
{
    return item.column == 0 && item.offset.x < grid_.leading_width(item.row);
}

bool ControlGrid::Painter::accepts_gestures(Point point) const
{
    // The grid's own flag: as a panel, it would ask its children.
    return grid_.Control::accepts_gestures(point);
}

void ControlGrid::Painter::highlight_at(Point point)
{
    if (area_at(point) == Area::Items)
        grid_.set_highlight(column_at(point), row_at(point));
    else
        on_pointer_leave();
}

void ControlGrid::Painter::on_pointer_move(Point point)
{
    highlight_at(point);
    if (pressed_area_ == Area::Items)
        grid_.on_drag(column_at(point), row_at(point));
}

void ControlGrid::Painter::on_pointer_leave()
{
    grid_.set_highlight(GridCell::none, GridCell::none);
}

void ControlGrid::Painter::on_pointer_down(Point point, bool double_tap)
{
    const GridItemEvent item = item_at(point, double_tap);
    if (is_leading(item))
        return grid_.on_leading_press(item);
    pressed_area_ = area_at(point);
    if (pressed_area_ == Area::Items)
        grid_.on_press(item.column, item.row);
}

void ControlGrid::Painter::on_pointer_up(Point point, bool double_tap)
{
    const GridItemEvent item = item_at(point, double_tap);
    const Area pressed = std::exchange(pressed_area_, Area::None);
    if (pressed == Area::Items)
        grid_.on_release(item.column, item.row);

    if (pressed != release_area_at(point))
        return;
    if (pressed == Area::Header)
        grid_.fire_header_click(header_event(item));
    else if (pressed == Area::Items)
        grid_.fire_item_click(item);
}

void ControlGrid::Painter::on_context_down(Point point, bool /*double_tap*/)
{
    const GridItemEvent item = item_at(point);
    if (is_leading(item) || area_at(point) != Area::Items)
        return;
    context_pressed_ = true;
    grid_.on_context_press(item.column, item.row);
}

void ControlGrid::Painter::on_context_up(Point point, bool double_tap)
{
    if (!std::exchange(context_pressed_, false))
        return;
    const GridItemEvent item = item_at(point, double_tap);
    grid_.on_context_release(item.column, item.row);

    const Area area = release_area_at(point);
    if (area == Area::Header)
        grid_.fire_header_context_menu(header_event(item));
    else if (area == Area::Items)
        grid_.fire_item_context_menu(item);
}

bool ControlGrid::Painter::on_scroll(Point point, int steps)
{
    grid_.v_scroll().set_value(grid_.first_visible_row() - rows_per_scroll_step * steps);
    highlight_at(point);
    return true;
}

} // namespace skinner
