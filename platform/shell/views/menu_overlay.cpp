/*
 * Runs an open menu as a stack of panes, one for each open level. Keys, a lifted stylus and
 * choose() can all lead to activate(), which opens a sub-menu as a further pane or stores the
 * command and closes. A mouse that moves with no button down goes through a timer to
 * on_mouse_rest() instead, which opens sub-menus but chooses nothing. highlight(), step(),
 * activate() and sub_menu_of() act on the innermost pane, so code that means an outer one calls
 * close_beyond() first.
 */
#include "platform/shell/views/menu_overlay.h"

#include "platform/shell/views/theme.h"

#include <cstdlib>
#include <utility>

namespace platform {
namespace {

/// How far the stylus may slip in a tap.
constexpr double drag_threshold = 5;

constexpr int rest_timer = 1;

} // namespace

MenuOverlay::MenuOverlay(const Menu& menu, Point point, MenuAlignment alignment, WindowHandle owner)
    : Overlay(owner)
{
    panes_.emplace_back(menu).place_at(point, alignment);
}

void MenuOverlay::on_key_down(const Message& message)
{
    // A mouse that was moved just before must not undo what the key does.
    KillTimer(window(), rest_timer);
    const std::optional<size_t> row = innermost().highlighted();
    switch (message.key) {
    case VirtualKey::Home:
    case VirtualKey::PageUp:
        // With the highlight gone, step() starts from the end of the list, so this lands on the
        // first enabled row. End and PageDown reach the last one in the same way.
        highlight(std::nullopt);
        [[fallthrough]];
    case VirtualKey::Down:
    case VirtualKey::Tab:
        return step(1);
    case VirtualKey::End:
    case VirtualKey::PageDown:
        highlight(std::nullopt);
        [[fallthrough]];
    case VirtualKey::Up:
        return step(-1);
    case VirtualKey::Right:
        if (row && !innermost().entry(*row).sub_menu.empty())
            activate(row);
        return;
    case VirtualKey::Left:
        return close_innermost();
    case VirtualKey::Return:
    case VirtualKey::Space:
        return activate(row);
    case VirtualKey::Escape:
    case VirtualKey::Backspace:
        return panes_.size() > 1 ? close_innermost() : close();
    case VirtualKey::SoftLeft:
    case VirtualKey::SoftRight:
        return close();
    default:
        return activate(innermost().find(
            [&](const Caption& caption) { return caption.has_mnemonic(message.character); }));
    }
}

bool MenuOverlay::choose(std::u16string_view caption)
{
    const auto is_wanted = [caption](const Caption& shown) { return shown.label == caption; };
    // Goes from the innermost pane outwards, so of two equal captions the one in the deeper pane
    // is taken.
    for (size_t depth = panes_.size(); depth > 0; --depth) {
        if (const std::optional<size_t> row = panes_[depth - 1].find(is_wanted)) {
            close_beyond(depth);
            activate(row);
            return true;
        }
    }
    return false;
}

void MenuOverlay::on_message(const Message& message)
{
    switch (message.id) {
    case MessageId::LButtonDown:
        return on_stylus_down(message.point);
    case MessageId::MouseMove:
        return on_stylus_move(message.point);
    case MessageId::LButtonUp:
        return on_stylus_up(message.point);
    case MessageId::Timer:
        return on_mouse_rest();
    default:
        return Overlay::on_message(message);
    }
}

void MenuOverlay::paint(const DeviceContext& dc) const
{
    for (const MenuPane& pane : panes_) {
        pane.paint(dc);
        if (&pane != &panes_.back())
            theme::dim_card(dc, pane.rect());
    }
}

void MenuOverlay::on_stylus_down(Point point)
{
    KillTimer(window(), rest_timer);
    // The mouse may be released outside the screen. The capture ends when the menu closes.
    SetCapture(window());
    const size_t depth = depth_at(point);
    touch_ = Touch{.point = point, .is_outside = depth == 0};
    // A touch outside leaves the panes as they are. The menu closes when the stylus is lifted,
    // unless that happens over the innermost pane.
    if (touch_->is_outside)
        return;
    close_beyond(depth);
    highlight(innermost().row_at(point));
}

void MenuOverlay::on_stylus_move(Point point)
{
    if (touch_ && !touch_->is_outside && innermost().can_scroll()) {
        const int distance = touch_->point.y - point.y;
        if (touch_->is_dragging || std::abs(distance) > theme::px(drag_threshold)) {
            if (!std::exchange(touch_->is_dragging, true))
                touch_->scroll = innermost().scroll();
            highlight(std::nullopt);
            // Counted from where the drag began, not from the last move: scroll_to() rounds to the
            // top of a row, so with rows 22 apart, steps of 10 from the top would each be rounded
            // back to 0.
            innermost().scroll_to(touch_->scroll + distance);
            return invalidate_panes();
        }
    }
    if (innermost().rect().contains(point))
        highlight(innermost().row_at(point));
    if (!touch_) {
        mouse_ = point;
        SetTimer(window(), rest_timer, rest_time);
    }
}

void MenuOverlay::on_mouse_rest()
{
    KillTimer(window(), rest_timer);
    const size_t depth = depth_at(mouse_);
    if (depth == 0)
        return;
    const std::optional<size_t> row = panes_[depth - 1].row_at(mouse_);
    // The highlighted row of an outer pane is the one its sub-menu was opened from, so resting
    // there leaves that sub-menu open.
    if (!row || (depth < panes_.size() && row == panes_[depth - 1].highlighted()))
        return;
    close_beyond(depth);
    highlight(row);
    if (innermost().entry(*row).sub_menu.empty())
        return;

    // One that would lie in the mouse's way along its parent waits for a click.
    MenuPane pane = sub_menu_of(*row);
    if (mouse_.x < pane.rect().left || mouse_.x >= pane.rect().right)
        open(std::move(pane));
}

void MenuOverlay::on_stylus_up(Point point)
{
    // Without a touch, this ends the press that opened the menu.
    const std::optional<Touch> touch = std::exchange(touch_, std::nullopt);
    if (!touch || touch->is_dragging)
        return;
    if (innermost().rect().contains(point)) {
        // Looked up before tap_arrow() can scroll another row under the point. On an arrow there
        // is no row, and activate() then does nothing.
        const std::optional<size_t> row = innermost().row_at(point);
        innermost().tap_arrow(point);
        invalidate_panes();
        activate(row);
    } else if (touch->is_outside) {
        close();
    }
}

size_t MenuOverlay::depth_at(Point point) const
{
    // Starts from the innermost pane, which is painted last and so lies on top where panes
    // overlap.
    size_t depth = panes_.size();
    while (depth > 0 && !panes_[depth - 1].rect().contains(point))
        --depth;
    return depth;
}

void MenuOverlay::highlight(std::optional<size_t> row)
{
    const std::optional<size_t> previous = innermost().highlighted();
    if (row == previous)
        return;
    innermost().highlight(row);
    for (const std::optional<size_t> changed : {previous, row}) {
        if (changed)
            InvalidateRect(window(), innermost().row_rect(*changed));
    }
}

void MenuOverlay::step(int direction)
{
    innermost().step(direction);
    // A step may scroll the pane, so all of it is painted again, not just the two rows that
    // changed.
    InvalidateRect(window(), innermost().rect());
}

void MenuOverlay::activate(std::optional<size_t> row)
{
    if (!row)
        return;
    const MenuEntry& entry = innermost().entry(*row);
    if (entry.sub_menu.empty()) {
        command_ = entry.command;
        return close();
    }
    // Scrolls the row into view before sub_menu_of() reads its place. The other way round, the
    // sub-menu could end up beside the row's old place.
    innermost().go_to(*row);
    open(sub_menu_of(*row));
}

MenuPane MenuOverlay::sub_menu_of(size_t row)
{
    MenuPane pane(innermost().entry(row).sub_menu);
    pane.place_beside(innermost(), row);
    return pane;
}

void MenuOverlay::open(MenuPane pane)
{
    panes_.push_back(std::move(pane));
    invalidate_panes();
}

void MenuOverlay::close_beyond(size_t depth)
{
    while (panes_.size() > depth)
        close_innermost();
}

void MenuOverlay::close_innermost()
{
    if (panes_.size() == 1)
        return;
    // Comes before pop_back(), while the area of the pane that goes is still known. The parent is
    // painted again too, as it is no longer dimmed.
    invalidate_panes();
    panes_.pop_back();
}

void MenuOverlay::invalidate_panes() const
{
    for (const MenuPane& pane : panes_)
        InvalidateRect(window(), theme::with_shadow(pane.rect()));
}

} // namespace platform
