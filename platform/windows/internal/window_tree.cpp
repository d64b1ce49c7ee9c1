/*
 * Holds a record for each window and a single order from back to front; both have the same
 * handles, which the calls of at() rely on. The parent of a child is its container, that of a
 * top-level window its owner. Position, visibility and input are worked out along these links at
 * each call, so a change to a parent's record takes effect on its children without further
 * updates.
 */
#include "platform/windows/internal/window_tree.h"

#include <algorithm>
#include <iterator>

namespace platform {

WindowHandle WindowTree::add(WindowRecord record)
{
    // Numbers are not used twice, so the handle of a removed window finds nothing rather than a
    // newer window.
    static int windows_made = 0;
    const WindowHandle window{++windows_made};
    records_.emplace(window, std::move(record));
    back_to_front_.push_back(window);
    return window;
}

void WindowTree::remove(WindowHandle window)
{
    records_.erase(window);
    std::erase(back_to_front_, window);
}

WindowRecord* WindowTree::find(WindowHandle window)
{
    const auto found = records_.find(window);
    return found == records_.end() ? nullptr : &found->second;
}

const WindowRecord* WindowTree::find(WindowHandle window) const
{
    const auto found = records_.find(window);
    return found == records_.end() ? nullptr : &found->second;
}

WindowHandle WindowTree::container_of(WindowHandle window) const
{
    const WindowRecord* record = find(window);
    // An owned window has a parent too but does not lie inside it, so walks along the containers
    // end there.
    return record && record->options.is_child ? record->options.parent : no_window;
}

WindowHandle WindowTree::top_level_of(WindowHandle window) const
{
    const WindowHandle container = container_of(window);
    return container == no_window ? window : top_level_of(container);
}

WindowHandle WindowTree::root_of(WindowHandle window) const
{
    const WindowRecord* record = find(window);
    // Follows owners as well as containers. A parent that no longer exists ends the chain, as
    // having none does.
    return record && find(record->options.parent) ? root_of(record->options.parent) : window;
}

bool WindowTree::is_within(WindowHandle window, WindowHandle ancestor) const
{
    return window != no_window && (window == ancestor || is_within(container_of(window), ancestor));
}

std::vector<WindowHandle> WindowTree::dependents_of(WindowHandle window) const
{
    std::vector<WindowHandle> dependents;
    std::copy_if(back_to_front_.begin(), back_to_front_.end(), std::back_inserter(dependents),
                 [&](WindowHandle each) { return records_.at(each).options.parent == window; });
    return dependents;
}

std::vector<WindowHandle> WindowTree::top_levels() const
{
    std::vector<WindowHandle> windows;
    // The layer counts before the order, so a Topmost window stays over a Normal one that was
    // raised later.
    for (const Layer layer : {Layer::Backdrop, Layer::Normal, Layer::Topmost}) {
        for (const WindowHandle window : back_to_front_) {
            const WindowOptions& options = records_.at(window).options;
            if (!options.is_child && options.layer == layer)
                windows.push_back(window);
        }
    }
    return windows;
}

bool WindowTree::can_be_active(WindowHandle window) const
{
    const WindowRecord* record = find(window);
    return record && !record->options.is_child && record->options.layer == Layer::Normal;
}

bool WindowTree::is_visible(WindowHandle window) const
{
    const WindowRecord* record = find(window);
    return record && record->options.is_visible &&
           (!record->options.is_child || is_visible(record->options.parent));
}

bool WindowTree::takes_input(WindowHandle window) const
{
    const WindowRecord* record = find(window);
    return record && record->is_enabled &&
           (!record->options.is_child || takes_input(record->options.parent));
}

bool WindowTree::is_showing(WindowHandle window) const
{
    // is_visible has to come first, as at() throws for an unknown window. The root's flag decides,
    // so minimising an owner hides the windows that it owns.
    return is_visible(window) && !records_.at(root_of(window)).is_minimized;
}

Rect WindowTree::screen_rect(WindowHandle window) const
{
    const WindowRecord* record = find(window);
    if (!record)
        return {};
    // Rectangles are relative to the container: a child at (10, 20) in a window at (100, 50) is at
    // (110, 70) on the screen.
    return record->options.rect->moved(screen_rect(container_of(window)).origin());
}

std::vector<Placement> WindowTree::placements() const
{
    std::vector<Placement> placed;
    for (const WindowHandle window : top_levels())
        place(window, screen_rect(window), placed);
    return placed;
}

void WindowTree::place(WindowHandle window, const Rect& bounds,
                       std::vector<Placement>& placed) const
{
    if (!is_showing(window))
        return;
    const Rect area = screen_rect(window).intersected(bounds);
    // Goes in before its children, which therefore lie in front of it. Each child is cut to what
    // is left of its parent.
    placed.push_back({window, area, !records_.at(window).options.is_translucent});
    for (const WindowHandle dependent : dependents_of(window)) {
        // Owned windows are left out here, since they are top-level and get their place from
        // placements, not cut to their owner.
        if (container_of(dependent) == window)
            place(dependent, area, placed);
    }
}

WindowHandle WindowTree::window_at(Point point) const
{
    WindowHandle frontmost = no_window;
    for (const Placement& placement : placements()) {
        // The search goes on after a match, because a later one lies further in front. Disabled
        // windows count too, and so shield what is behind them.
        if (placement.area.contains(point))
            frontmost = placement.window;
    }
    return frontmost;
}

void WindowTree::raise(WindowHandle window)
{
    if (std::erase(back_to_front_, window) == 0)
        return;
    back_to_front_.push_back(window);
    // Works on a copy of the list, as each call changes the order. With A, its dialog D and then
    // B, raising A gives B, A, D.
    for (const WindowHandle dependent : dependents_of(window))
        raise(dependent);
}

} // namespace platform
