/*
 * Runs edit commands on a line, with the clipboard as source or target. The text lives on the
 * desktop's clipboard if there is a display, or else in the system state, so both directions must
 * choose alike.
 */
#include "platform/windows/clipboard.h"

#include "platform/windows/internal/system_state.h"

namespace platform {

void set_clipboard_text(std::u16string_view text)
{
    // Comes first, as `display` is tested right after it.
    connect_to_desktop();
    if (system_state().display)
        system_state().display->set_clipboard_text(text);
    else
        system_state().clipboard = text;
}

std::optional<std::u16string> clipboard_text()
{
    connect_to_desktop();
    return system_state().display ? system_state().display->clipboard_text()
                                  : system_state().clipboard;
}

void copy_selection(const LineEditor& line)
{
    set_clipboard_text(line.selected_text());
}

void paste_over_selection(LineEditor& line)
{
    // With no text to paste, the selection stays.
    if (const std::u16string text = clipboard_text().value_or(u""); !text.empty())
        line.replace_selection(without_control_characters(text));
}

bool edit_line(LineEditor& line, EditCommand command, bool shift, bool control)
{
    // The one check of permission, as `LineEditor` doesn't make it. False means that the command
    // was not carried out.
    if (command == EditCommand::None || !line.allows(command))
        return false;
    // Cut has to copy before the deletion below empties the selection.
    if (command == EditCommand::Copy || command == EditCommand::Cut)
        copy_selection(line);
    if (command == EditCommand::Cut)
        line.replace_selection({});
    else if (command == EditCommand::Paste)
        paste_over_selection(line);
    else
        line.apply(command, shift, control);
    return true;
}

} // namespace platform
