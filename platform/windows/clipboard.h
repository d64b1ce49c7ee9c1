#pragma once

#include "platform/text/line_editor.h"

#include <optional>
#include <string>
#include <string_view>

// The desktop's clipboard, or one in memory when the device has no display. These calls need a
// WindowSystem and belong to its thread.

namespace platform {

void set_clipboard_text(std::u16string_view text);

/// Nothing when the clipboard holds no text, or its owner does not answer.
[[nodiscard]] std::optional<std::u16string> clipboard_text();

/// Puts the selection of `line` on the clipboard, which is an empty text when nothing is selected.
void copy_selection(const LineEditor& line);

/// Puts the clipboard's text in place of the selection of `line`, without the characters that have
/// no place in a line. Nothing when the clipboard holds no text, or an empty one.
void paste_over_selection(LineEditor& line);

/// What an edit box does with `command`: moves the caret, deletes, or copies and pastes through the
/// clipboard. False, and nothing done, for no command and for one that `line` doesn't allow.
bool edit_line(LineEditor& line, EditCommand command, bool shift, bool control);

} // namespace platform
