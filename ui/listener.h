#pragma once

#include "ui/events.h"
#include "ui/lifetime.h"

namespace skinner {

class Control;
struct MenuItem;

/// The events that controls report. One that a class doesn't override climbs: from the control to
/// its container, through the panels around it, to the form, and on to the form's owner.
///
/// A handler may destroy the sender, so whoever raises an event takes a `watch` first if it has
/// more to do afterwards.
class Listener : public Lifetime {
public:
    virtual ~Listener() = default;

    virtual void on_click(Control& sender, const ClickEvent& event);
    virtual void on_item_click(Control& sender, const GridItemEvent& event);
    virtual void on_item_context_menu(Control& sender, const GridItemEvent& event);
    virtual void on_inplace_edit_done(Control& sender, const GridEditEvent& event);
    virtual void on_scroll_changed(Control& sender);
    virtual void on_command(const NamedCommand& command);
    /// The user drags a progress bar to `value`.
    virtual void on_progress_request(Control& sender, double value);
    virtual void on_progress_changed(Control& sender);
    virtual void on_text_changed(Control& sender);
    virtual void on_header_click(Control& sender, const GridHeaderEvent& event);
    virtual void on_header_context_menu(Control& sender, const GridHeaderEvent& event);
    virtual void on_selection_changed(Control& sender);
    virtual void on_highlight_changed(Control& sender);
    /// A control further in has taken the focus.
    virtual void on_child_focused();
    /// The sub-menu of `item` is about to open: fill it.
    virtual void build_menu(MenuItem& item);

protected:
    /// Unhandled events go to `next`, which outlives this object, or nowhere.
    explicit Listener(Listener* next = nullptr)
        : next_(next)
    {}

private:
    Listener* next_;
};

} // namespace skinner
