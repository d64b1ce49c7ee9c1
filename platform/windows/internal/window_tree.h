#pragma once

#include "platform/windows/window.h"

#include <map>

namespace platform {

struct WindowRecord {
    WindowClass window_class;
    WindowOptions options; ///< Always with a rectangle.
    bool is_enabled = true;
    bool is_minimized = false;
    bool is_being_destroyed = false;
    bool knows_its_size = false;
    Rect paint_area; ///< On the screen. Empty unless the window is handling Paint.
};

/// The part of the screen that a window takes up, whatever lies over it.
struct Placement {
    WindowHandle window;
    Rect area;
    bool is_opaque;
};

/// Which windows there are and how they stand to each other. It sends no messages.
class WindowTree {
public:
    /// The new window is the frontmost of its kind.
    WindowHandle add(WindowRecord record);
    void remove(WindowHandle window);

    /// Null for a window that does not exist. Any message that is sent may end the record's life.
    [[nodiscard]] WindowRecord* find(WindowHandle window);
    [[nodiscard]] const WindowRecord* find(WindowHandle window) const;

    /// The window itself, unless it is a child.
    [[nodiscard]] WindowHandle top_level_of(WindowHandle window) const;

    /// The end of the chain of parents and owners.
    [[nodiscard]] WindowHandle root_of(WindowHandle window) const;

    /// Whether `window` is `ancestor` or one of its children, however remote.
    [[nodiscard]] bool is_within(WindowHandle window, WindowHandle ancestor) const;

    /// Children and owned windows, from back to front.
    [[nodiscard]] std::vector<WindowHandle> dependents_of(WindowHandle window) const;

    /// From back to front.
    [[nodiscard]] std::vector<WindowHandle> top_levels() const;

    /// Top-level and of the Normal layer.
    [[nodiscard]] bool can_be_active(WindowHandle window) const;

    // A child is visible and enabled only if its parent is too.
    [[nodiscard]] bool is_visible(WindowHandle window) const;
    [[nodiscard]] bool takes_input(WindowHandle window) const;

    /// Visible and not minimised.
    [[nodiscard]] bool is_showing(WindowHandle window) const;

    [[nodiscard]] Rect screen_rect(WindowHandle window) const;

    /// The windows that are showing, children too, from back to front.
    [[nodiscard]] std::vector<Placement> placements() const;
    [[nodiscard]] WindowHandle window_at(Point point) const;

    /// Brings the window to the front of its layer, behind only those that it owns.
    void raise(WindowHandle window);

private:
    [[nodiscard]] WindowHandle container_of(WindowHandle window) const;
    void place(WindowHandle window, const Rect& bounds, std::vector<Placement>& placed) const;

    std::map<WindowHandle, WindowRecord> records_;
    std::vector<WindowHandle> back_to_front_;
};

} // namespace platform
