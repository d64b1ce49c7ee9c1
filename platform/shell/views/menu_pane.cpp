/*
 * Lays out one menu level and keeps its scroll offset and highlight. The constructor measures the
 * entries and settles the size, then place_at() or place_beside() moves the finished rectangle
 * into the work area. Row tops are counted from the start of the content; row_rect() turns them
 * into screen positions, and painting, hit tests and the placing of sub-menus go through it.
 * Nothing here asks for a repaint: whoever changes the highlight or the scroll offset has to
 * invalidate the window.
 */
#include "platform/shell/views/menu_pane.h"

#include "platform/shell/views/theme.h"
#include "platform/shell/work_area.h"

#include <algorithm>

namespace platform {
namespace {

using theme::px;

constexpr double screen_margin = 3;
constexpr double padding = 4;
constexpr double arrow_height = 13;
constexpr double row_height = 22;
constexpr double row_radius = 4;
constexpr double separator_height = 7;
constexpr double label_margin = 7;
constexpr double accelerator_gap = 14;
constexpr double mark_width = 20;
constexpr double least_width = 96;
constexpr double fade_height = 10;

Rect allowed_area()
{
    return work_area().inset(px(screen_margin), px(screen_margin));
}

int width_of(std::u16string_view text)
{
    return theme::font().text_extent(text).width;
}

// Includes the gap before the accelerator. The constructor and paint_row() both use this, so the
// width reserved is the width taken.
int accelerator_width(const Caption& caption)
{
    return caption.accelerator.empty() ? 0 : px(accelerator_gap) + width_of(caption.accelerator);
}

void underline_mnemonic(const DeviceContext& dc, const Caption& caption, const Rect& box,
                        Color color)
{
    const std::u16string_view label = caption.label;
    // The first test also covers a caption without a mnemonic, whose index is npos.
    if (caption.mnemonic >= label.size() || width_of(label) > box.width())
        return;
    const Point start{box.left + width_of(label.substr(0, caption.mnemonic)),
                      box.center().y + theme::font().line_height() / 2 - px(1)};
    FillRect(dc, Rect::at(start, {width_of(label.substr(caption.mnemonic, 1)), px(1)}), color);
}

} // namespace

MenuPane::MenuPane(const Menu& menu)
    : menu_(&menu)
    , end_height_(px(padding))
{
    int text_width = 0;
    for (const MenuEntry& entry : menu) {
        // `top` is the height of all that comes before. With rows of 22 and a separator of 7 after
        // the first, the first two tops are 0 and 29.
        const Row& row = rows_.emplace_back(Row{Caption(entry.text), content_height_});
        content_height_ += px(row_height) + (entry.separator_after ? px(separator_height) : 0);
        text_width =
            std::max(text_width, width_of(row.caption.label) + accelerator_width(row.caption));
    }

    const Size room = allowed_area().size();
    const int width = text_width + 2 * px(padding) + 2 * px(label_margin) + px(mark_width);
    int height = content_height_ + 2 * end_height_;
    // Arrows replace the padding, and the view is cut to whole rows. At a scale of 1 with room for
    // 200, ten rows need 228. Of the 200 - 2 * 13 = 174 left between arrows, seven rows fill 154,
    // which makes the pane 180 high.
    if (height > room.height) {
        end_height_ = px(arrow_height);
        height = whole_rows_within(room.height - 2 * end_height_) + 2 * end_height_;
    }
    // The room is applied last, so it wins over the least width. move_to() relies on this, as its
    // clamps need a pane no larger than the allowed area.
    rect_ = Rect::at({}, {std::min(std::max(width, px(least_width)), room.width), height});
    step(1);
}

void MenuPane::place_at(Point point, MenuAlignment alignment)
{
    // Both alignments count from the near edge in halves of the size.
    move_to({point.x - rect_.width() * static_cast<int>(alignment.horizontal) / 2,
             point.y - rect_.height() * static_cast<int>(alignment.vertical) / 2});
}

void MenuPane::place_beside(const MenuPane& parent, size_t row)
{
    const Rect area = allowed_area();
    const Rect beside = parent.row_rect(row);
    const int room_at_right = area.right - beside.right;
    const int room_at_left = beside.left - area.left;
    // Right if the pane fits there or has at least as much room as at the left. A width of 120
    // with 80 at the right goes right if the left has 60, but left if that has 150.
    const bool goes_right = room_at_right >= std::min(rect_.width(), room_at_left);

    // Where the two must overlap, the parent's row stays readable as a heading if it can.
    int top = beside.top - end_height_;
    if (std::max(room_at_left, room_at_right) < rect_.width()) {
        if (beside.bottom + rect_.height() <= area.bottom)
            top = beside.bottom;
        else if (beside.top - rect_.height() >= area.top)
            top = beside.top - rect_.height();
    }
    move_to({goes_right ? beside.right : beside.left - rect_.width(), top});
}

Rect MenuPane::row_rect(size_t row) const
{
    const Rect view = viewport();
    return Rect::at({view.left, view.top + rows_[row].top - scroll_},
                    {view.width(), px(row_height)});
}

std::optional<size_t> MenuPane::row_at(Point point) const
{
    for (size_t row = 0; row < rows_.size(); ++row) {
        // The rectangle of a row that is scrolled away can lie under an arrow or outside the pane,
        // so just its part in the viewport counts.
        if (entry(row).enabled && row_rect(row).intersected(viewport()).contains(point))
            return row;
    }
    return std::nullopt;
}

std::optional<size_t> MenuPane::find(const Test& test) const
{
    for (size_t row = 0; row < rows_.size(); ++row) {
        if (entry(row).enabled && test(rows_[row].caption))
            return row;
    }
    return std::nullopt;
}

void MenuPane::go_to(size_t row)
{
    highlighted_ = row;
    // Leaves out the strips where rows fade. Rounding then follows the direction of travel, or the
    // row could stay partly covered. With ten rows of 22 in a view of 154, the row at index 7 ends
    // at 176, 32 past the clear 144, and the offset is rounded up to 44.
    const Rect clear = viewport().inset(0, px(fade_height));
    const Rect shown = row_rect(row);
    if (shown.bottom > clear.bottom)
        scroll_to(scroll_ + shown.bottom - clear.bottom, Rounding::Up);
    else if (shown.top < clear.top)
        scroll_to(scroll_ + shown.top - clear.top, Rounding::Down);
}

void MenuPane::step(int direction)
{
    const size_t count = rows_.size();
    size_t row = highlighted_.value_or(direction > 0 ? count - 1 : 0);
    for (size_t tried = 0; tried < count; ++tried) {
        // Adding `count` keeps the sum from falling below zero: with five rows, (0 + 5 - 1) % 5 =
        // 4. The last try is the starting row itself, and with no enabled row the highlight stays
        // as it was.
        row = (row + count + direction) % count;
        if (entry(row).enabled)
            return go_to(row);
    }
}

void MenuPane::scroll_to(int offset, Rounding rounding)
{
    // The limit is itself the top of a row, so the loop finds one at or beyond the target. For a
    // target of 30 and rows 22 apart, `above` is 22 and `below` is 44. The nearest is 22, and a
    // tie goes to `above`.
    const int target = std::clamp(offset, 0, greatest_scroll());
    int above = 0;
    int below = target;
    for (const Row& row : rows_) {
        if (row.top <= target)
            above = row.top;
        if (row.top >= target) {
            below = row.top;
            break;
        }
    }
    const bool is_nearer_above = target - above <= below - target;
    const bool takes_above =
        rounding == Rounding::Down || (rounding == Rounding::Nearest && is_nearer_above);
    scroll_ = takes_above ? above : below;
}

void MenuPane::tap_arrow(Point point)
{
    // The row at the far end stays in sight.
    const int page = viewport().height() - px(row_height);
    // In both directions the rounding can shorten the move but not lengthen it, so no row is
    // skipped.
    if (point.y < viewport().top)
        scroll_to(scroll_ - page, Rounding::Up);
    else if (point.y >= viewport().bottom)
        scroll_to(scroll_ + page, Rounding::Down);
}

void MenuPane::paint(const DeviceContext& dc) const
{
    theme::draw_card(dc, rect_);
    const Rect view = viewport();
    for (size_t row = 0; row < rows_.size(); ++row)
        paint_row(dc.clipped(view), row);
    if (can_scroll()) {
        paint_end(dc, view.top - 1, -1, scroll_ > 0);
        paint_end(dc, view.bottom, 1, scroll_ < greatest_scroll());
    }
}

Rect MenuPane::viewport() const
{
    return rect_.inset(px(padding), end_height_);
}

int MenuPane::greatest_scroll() const
{
    const auto rest_fits = [this](const Row& row) {
        return content_height_ - row.top <= viewport().height();
    };
    // The tops increase, so the first match is the smallest offset that shows all the rest. If not
    // even the last row fits, its top is the limit.
    const auto first = std::ranges::find_if(rows_, rest_fits);
    return first != rows_.end() ? first->top : rows_.back().top;
}

int MenuPane::whole_rows_within(int height) const
{
    int shown = height;
    for (const Row& row : rows_) {
        if (row.top + px(row_height) > height)
            break;
        shown = row.top + px(row_height);
    }
    return shown;
}

void MenuPane::move_to(Point origin)
{
    const Rect area = allowed_area();
    rect_ = Rect::at({std::clamp(origin.x, area.left, area.right - rect_.width()),
                      std::clamp(origin.y, area.top, area.bottom - rect_.height())},
                     rect_.size());
}

void MenuPane::paint_end(const DeviceContext& dc, int edge, int outward, bool has_more) const
{
    const Rect view = viewport();
    theme::draw_mark(dc, outward < 0 ? theme::Mark::Up : theme::Mark::Down,
                     {view.center().x, edge + outward * (end_height_ / 2 - px(1))},
                     has_more ? theme::accent : theme::disabled);
    const int lines = has_more ? px(fade_height) : 0;
    // Works from the edge inwards, one line at a time: the first is fully opaque, and with ten
    // lines the last has a tenth of that. It covers rows already drawn, so paint() calls this
    // after them.
    for (int line = 0; line < lines; ++line) {
        const int y = edge - outward * (line + 1);
        FillRect(dc, {view.left, y, view.right, y + 1}, theme::raised,
                 opaque * (lines - line) / lines);
    }
}

void MenuPane::paint_row(const DeviceContext& dc, size_t row) const
{
    const MenuEntry& shown = entry(row);
    const Caption& caption = rows_[row].caption;
    const auto ink = [&shown](Color color) { return shown.enabled ? color : theme::disabled; };

    const Rect area = row_rect(row);
    if (highlighted_ == row)
        RoundRect(dc, area, px(row_radius), theme::selection);
    Rect box = area.inset(px(label_margin), 0);
    if (shown.separator_after) {
        const int y = area.bottom + px(separator_height) / 2;
        FillRect(dc, {box.left, y, box.right, y + px(1)}, theme::hairline);
    }

    Point mark{area.right - px(mark_width) / 2 - px(1), area.center().y};
    // Marks are set from the right, the arrow before the check mark, and each one narrows the box
    // that is left for the text.
    const auto add_mark = [&](theme::Mark shape, Color color) {
        theme::draw_mark(dc, shape, mark, ink(color));
        box.right = mark.x - px(label_margin);
        mark.x -= px(accelerator_gap);
    };
    if (!shown.sub_menu.empty())
        add_mark(theme::Mark::Right, highlighted_ == row ? theme::text : theme::dim_text);
    if (shown.checked)
        add_mark(theme::Mark::Check, theme::accent);

    // Drawn while the box still reaches to the marks. The label then gets what remains to the left
    // of it.
    DrawText(dc, theme::font(), ink(theme::dim_text), caption.accelerator, box, HAlignment::Right);
    box.right -= accelerator_width(caption);
    theme::draw_label(dc, theme::font(), ink(theme::text), caption.label, box);
    underline_mnemonic(dc, caption, box, ink(theme::dim_text));
}

} // namespace platform
