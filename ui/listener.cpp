#include "ui/listener.h"

namespace skinner {

void Listener::on_click(Control& sender, const ClickEvent& event)
{
    if (next_)
        next_->on_click(sender, event);
}

void Listener::on_item_click(Control& sender, const GridItemEvent& event)
{
    if (next_)
        next_->on_item_click(sender, event);
}

void Listener::on_item_context_menu(Control& sender, const GridItemEvent& event)
{
    if (next_)
        next_->on_item_context_menu(sender, event);
}

void Listener::on_inplace_edit_done(Control& sender, const GridEditEvent& event)
{
    if (next_)
        next_->on_inplace_edit_done(sender, event);
}

void Listener::on_scroll_changed(Control& sender)
{
    if (next_)
        next_->on_scroll_changed(sender);
}

void Listener::on_command(const NamedCommand& command)
{
    if (next_)
        next_->on_command(command);
}

void Listener::on_progress_request(Control& sender, double value)
{
    if (next_)
        next_->on_progress_request(sender, value);
}

void Listener::on_progress_changed(Control& sender)
{
    if (next_)
        next_->on_progress_changed(sender);
}

void Listener::on_text_changed(Control& sender)
{
    if (next_)
        next_->on_text_changed(sender);
}

void Listener::on_header_click(Control& sender, const GridHeaderEvent& event)
{
    if (next_)
        next_->on_header_click(sender, event);
}

void Listener::on_header_context_menu(Control& sender, const GridHeaderEvent& event)
{
    if (next_)
        next_->on_header_context_menu(sender, event);
}

void Listener::on_selection_changed(Control& sender)
{
    if (next_)
        next_->on_selection_changed(sender);
}

void Listener::on_highlight_changed(Control& sender)
{
    if (next_)
        next_->on_highlight_changed(sender);
}

void Listener::on_child_focused()
{
    if (next_)
        next_->on_child_focused();
}

void Listener::build_menu(MenuItem& item)
{
    if (next_)
        next_->build_menu(item);
}

} // namespace skinner
