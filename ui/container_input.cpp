/*
 * Keys go to the focus control, and those it leaves alone may move the focus; the pointer goes to
 * the topmost child beneath it, or to the one that captured it with a press. `focus_`, `hover_`
 * and `captured_` are bare pointers that `unregister_control` clears when their control is
 * destroyed. Any handler may destroy a control or this container, so code that goes on after one
 * first asks its watch, and then reads the pointers afresh.
 */
#include "ui/container.h"

#include <algorithm>
#include <utility>

// How a container keeps the focus, and routes the keys and the pointer.

namespace skinner {
namespace {

struct ButtonHandlers {
    void (Control::*down)(Point, bool);
    void (Control::*up)(Point, bool);
};

// A row's position must be what `index_of` gives for its button.
constexpr std::array<ButtonHandlers, pointer_buttons.size()> button_handlers{{
    {&Control::on_pointer_down, &Control::on_pointer_up},
    {&Control::on_middle_down, &Control::on_middle_up},
    {&Control::on_context_down, &Control::on_context_up},
}};

} // namespace

void Container::set_active(bool active)
{
    if (active == active_)
        return;
    // Set first, because `set_focus`, reached through `move_focus`, tells a control of the focus
    // only in an active container. On deactivation `focus_` stays, so the same child gets the
    // focus back later.
    active_ = active;
    if (active && !focus_)
        move_focus(true);
    else if (active)
        focus_->on_focus_gained();
    else if (focus_)
        focus_->on_focus_lost();
}

bool Container::is_focused(const Control* control) const
{
    return active_ && control == focus_;
}

void Container::set_focus(Control* control)
{
    if (control == focus_)
        return;
    if (active_ && focus_) {
        // An editor that loses the focus commits its text, and anything may come of that.
        const auto alive = watch();
        // Watched from before the handler runs, since that may destroy the very control about to
        // get the focus.
        const auto control_alive = control ? control->watch() : Watch{};
        focus_->on_focus_lost();
        if (!alive)
            return;
        if (!control_alive)
            control = nullptr;
    }
    // In an inactive container this is all that happens; `set_active` tells the control later.
    focus_ = control;
    if (active_ && focus_)
        focus_->on_focus_gained();
}

std::vector<Control*> Container::focus_candidates() const
{
    std::vector<Control*> candidates = children_;
    std::erase_if(candidates, [](const Control* child) {
        // Visibility and enabling include the container's own, so a hidden or disabled container
        // has no candidates at all.
        return !child->want_focus() || !child->is_visible() || !child->is_enabled();
    });
    // Stable, so children with the same tab order follow their z order.
    std::ranges::stable_sort(candidates, {}, &Control::tab_order);
    return candidates;
}

bool Container::move_focus(bool forward)
{
    std::vector<Control*> candidates = focus_candidates();
    if (candidates.empty()) {
        set_focus(nullptr);
        return false;
    }
    if (!forward)
        std::ranges::reverse(candidates);
    // Without a focus control, or with one that has just ceased to be a candidate, the search ends
    // at `end()` and the step goes to the first.
    const auto current = std::ranges::find(candidates, focus_);
    // Of A, B and C, a step forward from B reaches C and gives true; one from C returns to A and
    // gives false. It is settled before `set_focus`, whose handlers may destroy the container.
    const bool wraps = focus_ == candidates.back();
    set_focus(wraps || current == candidates.end() ? candidates.front() : *std::next(current));
    return !wraps;
}

bool Container::set_native_focus()
{
    return focus_ && focus_->set_native_focus();
}

bool Container::on_text(std::u16string_view text)
{
    return focus_ && focus_->on_text(text);
}

bool Container::on_key_down(KeyCode key)
{
    const auto alive = watch();
    // If the handler destroyed the container, the key counts as handled, and no member is read any
    // more.
    if ((focus_ && focus_->on_key_down(key)) || !alive)
        return true;
    // Tab with Control or Alt is left unhandled here; Shift turns the direction round.
    if (key == KeyCode::Tab && !modifier_down(KeyCode::Control) && !modifier_down(KeyCode::Alt))
        return move_focus(!modifier_down(KeyCode::Shift));
    if (key == KeyCode::Down || key == KeyCode::Up)
        return move_focus(key == KeyCode::Down);
    return false;
}

bool Container::on_key_up(KeyCode key)
{
    return focus_ && focus_->on_key_up(key);
}

bool Container::on_scroll(Point point, int steps)
{
    // While a button is held, the wheel too goes to the child pressed, wherever the pointer is.
    Control* target = captured_ ? captured_ : child_at(point);
    return target && target->on_scroll(point, steps);
}

Control* Container::child_at(Point point) const
{
    // Searched from the back, where the highest child is, so the one painted last wins.
    const auto hit = std::find_if(children_.rbegin(), children_.rend(), [point](Control* child) {
        return child->is_visible() && child->hit_test(point);
    });
    return hit != children_.rend() ? *hit : nullptr;
}

bool Container::accepts_gestures(Point point) const
{
    const Control* child = child_at(point);
    return child && child->accepts_gestures(point);
}

bool Container::set_hover(Control* control)
{
    const auto alive = watch();
    // Exchanged before anyone is told, so that `is_highlighted` already gives the new answer in
    // the handlers.
    Control* previous = std::exchange(hover_, control);
    if (previous && previous != control) {
        previous->invalidate();
        previous->on_pointer_leave();
    }
    // Reads `hover_` again instead of `control`, which the leave handler may have destroyed.
    const bool entered = alive && hover_ && previous != control;
    if (entered) {
        hover_->invalidate();
        hover_->on_pointer_enter();
    }
    (alive && hover_ ? hover_->cursor() : Cursor{}).apply();
    return entered;
}

void Container::drop_hover()
{
    if (!captured_)
        set_hover(nullptr);
}

// A disabled child takes no input, but still shields those beneath it.
bool Container::hover_at(Point point)
{
    const auto alive = watch();
    Control* child = child_at(point);
    set_hover(child && child->is_enabled() ? child : nullptr);
    return alive && hover_;
}

void Container::pointer_move(Point point)
{
    // Kept for `release_all_buttons`, which has no point of its own to pass on.
    last_point_ = point;
    if (captured_)
        captured_->on_pointer_move(point);
    else if (hover_at(point))
        hover_->on_pointer_move(point);
}

void Container::pointer_down(PointerButton button, Point point, bool double_tap)
{
    last_point_ = point;
    const auto alive = watch();
    // A second button pressed during a capture skips this and goes to the same child. A press on
    // no child leaves the hover as it is.
    if (!captured_ && child_at(point) && hover_at(point)) {
        captured_ = hover_;
        if (captured_->want_focus())
            set_focus(captured_);
    }
    // Either may have gone in the hover or focus handlers; a destroyed child has cleared
    // `captured_`.
    if (!alive || !captured_)
        return;
    // Marked first: a handler that opens a menu gets the release before it returns.
    buttons_down_.set(index_of(button));
    (captured_->*button_handlers[index_of(button)].down)(point, double_tap);
}

void Container::pointer_up(PointerButton button, Point point, bool double_tap)
{
    last_point_ = point;
    // The press began elsewhere, or its child is gone.
    if (!captured_)
        return;
    const auto alive = watch();
    buttons_down_.reset(index_of(button));
    (captured_->*button_handlers[index_of(button)].up)(point, double_tap);
    // With two buttons held, the first release leaves one bit set and the capture stays; the
    // second ends it. A press made inside the handler sets its bit again and keeps the capture
    // too.
    if (alive && buttons_down_.none())
        captured_ = nullptr;
}

void Container::release_all_buttons()
{
    const auto alive = watch();
    // The children know already that they are disabled, but what a panel holds learns it only
    // after the release, which it would take for a click.
    if (Container* inside = captured_ ? captured_->get_panel_container() : nullptr) {
        inside->set_enabled(false);
        if (!alive)
            return;
    }
    // With all bits set, the capture outlasts every release but the last, so the child gets one
    // for each button, held or not.
    buttons_down_.set();
    for (const PointerButton button : pointer_buttons) {
        pointer_up(button, last_point_, false);
        if (!alive)
            return;
    }
    // Without a captured child `pointer_up` returns before it clears its bit, so the bits are
    // cleared here.
    buttons_down_.reset();
}

// The handlers from here on only add the button, so that the capture is kept in one place.
void Container::on_pointer_down(Point point, bool double_tap)
{
    pointer_down(PointerButton::Primary, point, double_tap);
}

void Container::on_pointer_up(Point point, bool double_tap)
{
    pointer_up(PointerButton::Primary, point, double_tap);
}

void Container::on_middle_down(Point point, bool double_tap)
{
    pointer_down(PointerButton::Middle, point, double_tap);
}

void Container::on_middle_up(Point point, bool double_tap)
{
    pointer_up(PointerButton::Middle, point, double_tap);
}

void Container::on_context_down(Point point, bool double_tap)
{
    pointer_down(PointerButton::Context, point, double_tap);
}

void Container::on_context_up(Point point, bool double_tap)
{
    pointer_up(PointerButton::Context, point, double_tap);
}

} // namespace skinner
