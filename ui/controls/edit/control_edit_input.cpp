#include "base/diagnostics/log.h"
#include "platform/windows/clipboard.h"
#include "ui/controls/edit/control_edit.h"
#include "ui/menus/popup_menu.h"

#include <array>

// How the text and the selection of an edit control change.

namespace skinner {
namespace {

using platform::EditCommand;

struct MenuEntry {
    std::u16string_view id;
    std::u16string_view caption;
    EditCommand command;
};

constexpr auto menu_entries = std::to_array<MenuEntry>({
    {u"menuCut", u"Cut", EditCommand::Cut},
    {u"menuCopy", u"Copy", EditCommand::Copy},
    {u"menuPaste", u"Paste", EditCommand::Paste},
    {u"menuDelete", u"Delete", EditCommand::Delete},
});
constexpr std::u16string_view select_all_id = u"menuSelectAll";

} // namespace

void ControlEdit::set_text(std::u16string_view text)
{
    if (text == line_.text())
        return;
    line_.select_all();
    replace_selection(text);
}

void ControlEdit::take_native_text(std::u16string_view text)
{
    line_.set_text(text);
    fire_text_changed();
}

void ControlEdit::set_selection(int anchor, int caret)
{
    line_.select(anchor, caret);
    impl_->set_selection(anchor, caret);
    invalidate();
}

void ControlEdit::replace_selection(std::u16string_view text)
{
    const std::u16string before = get_text();
    line_.replace_selection(text);
    finish_edit(before);
}

void ControlEdit::finish_edit(const std::u16string& before)
{
    invalidate();
    if (line_.text() == before)
        return;
    impl_->set_text(line_.text());
    fire_text_changed();
}

void ControlEdit::copy() const
{
    platform::copy_selection(line_);
}

void ControlEdit::paste()
{
    const std::u16string before = get_text();
    platform::paste_over_selection(line_);
    finish_edit(before);
}

void ControlEdit::perform(EditCommand command)
{
    const std::u16string before = get_text();
    if (!platform::edit_line(line_, command, is_modifier_down(KeyCode::Shift),
                             is_modifier_down(KeyCode::Control)))
        return;
    blink_counter_ = 0;
    finish_edit(before);
}

bool ControlEdit::on_key_down(KeyCode key)
{
    if (!impl_->draws_itself() || selecting_)
        return false;
    if (key == KeyCode::Apps) {
        update_layout();
        const Rect area = text_area();
        show_context_menu(area.origin() + Point{layout_.x_of(caret()), area.height() / 2});
        return true;
    }
    const EditCommand command = platform::edit_command_for(
        virtual_key_of(key), is_modifier_down(KeyCode::Shift), is_modifier_down(KeyCode::Control));
    if (command == EditCommand::None)
        return false;
    perform(command);
    return true;
}

bool ControlEdit::on_text(std::u16string_view text)
{
    if (!impl_->draws_itself())
        return false;
    if (!is_password())
        liba::log() << u"on_text" << text << u"\n";
    if (line_.is_read_only())
        return false;
    if (selecting_)
        return true;
    blink_counter_ = 0;
    if (text.empty())
        line_.select_all();
    replace_selection(text);
    return true;
}

void ControlEdit::on_pointer_down(Point point, bool double_tap)
{
    selecting_ = true;
    press_point_ = point;
    line_.move_caret(char_index_at(point), false);
    if (double_tap)
        line_.select_word();
    invalidate();
}

void ControlEdit::on_pointer_move(Point point)
{
    if (!selecting_)
        return;
    line_.move_caret(char_index_at(point), true);
    invalidate();
}

void ControlEdit::on_pointer_up(Point point, bool double_tap)
{
    if (!selecting_)
        return;
    // A double tap keeps its word.
    if (point != press_point_)
        on_pointer_move(point);
    selecting_ = false;
    blink_counter_ = 0;
    invalidate();
    fire_click({double_tap, point});
}

void ControlEdit::on_context_up(Point point, bool /*double_tap*/)
{
    if (is_enabled())
        show_context_menu(point);
}

MenuItem ControlEdit::context_menu() const
{
    MenuItem menu;
    const auto add = [&](std::u16string_view id, std::u16string_view caption, bool enabled) {
        menu.sub_items.append({std::u16string(id), translate(id, caption)}).enabled = enabled;
    };
    for (const MenuEntry& entry : menu_entries) {
        const bool applies = entry.command == EditCommand::Paste || line_.has_selection();
        add(entry.id, entry.caption, applies && line_.allows(entry.command));
    }
    menu.sub_items.mark_last_separator();
    add(select_all_id, u"Select All", line_.selected_text() != line_.text());
    return menu;
}

void ControlEdit::show_context_menu(Point point)
{
    const auto alive = watch();
    const MenuItem menu = context_menu();
    const std::u16string chosen = track_popup_menu_top_left(get_form(), menu.sub_items, point).id();
    if (!alive)
        return;
    if (chosen == select_all_id)
        return set_selection(0, line_.length());
    const auto* entry = std::ranges::find(menu_entries, chosen, &MenuEntry::id);
    if (entry != menu_entries.end())
        perform(entry->command);
}

} // namespace skinner
