#pragma once

#include "platform/messages/virtual_key.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace platform {

enum class EditCommand { None, Copy, Cut, Paste, Left, Right, Home, End, Backspace, Delete };

/// What a key means to an edit box.
[[nodiscard]] EditCommand edit_command_for(VirtualKey key, bool shift, bool control);

/// `text` without the characters that have no place in a line, such as tabs and line breaks.
[[nodiscard]] std::u16string without_control_characters(std::u16string text);

/// The content of an edit box: one line of text and a selection in it, which runs from the anchor
/// to the caret. Indices count UTF-16 units, and never lie outside the text or inside a character.
class LineEditor {
public:
    [[nodiscard]] const std::u16string& text() const { return text_; }
    /// The text, or a password character for each of its units.
    [[nodiscard]] std::u16string shown_text() const;
    [[nodiscard]] int length() const { return static_cast<int>(text_.size()); }
    /// The selection stays, as far as it can.
    void set_text(std::u16string_view text);

    [[nodiscard]] bool is_read_only() const { return read_only_; }
    void set_read_only(bool read_only) { read_only_ = read_only; }
    /// 0 for none.
    [[nodiscard]] char16_t password_char() const { return password_char_; }
    void set_password_char(char16_t character) { password_char_ = character; }
    /// Whether the user may do this. A password can't be copied, nor a read-only text changed.
    [[nodiscard]] bool allows(EditCommand command) const;

    [[nodiscard]] int anchor() const { return anchor_; }
    [[nodiscard]] int caret() const { return caret_; }
    [[nodiscard]] int selection_start() const { return std::min(anchor_, caret_); }
    [[nodiscard]] int selection_end() const { return std::max(anchor_, caret_); }
    [[nodiscard]] bool has_selection() const { return anchor_ != caret_; }
    [[nodiscard]] std::u16string selected_text() const;
    void select(int anchor, int caret);
    void select_all() { select(0, length()); }
    /// The word at the caret, with the white space after it.
    void select_word();
    /// With `extend`, the anchor stays where it is.
    void move_caret(int index, bool extend) { select(extend ? anchor_ : index, index); }

    /// The most bytes that the text may take in UTF-8. What would go beyond it is left out of an
    /// insertion, which so costs no more than what it keeps.
    void set_limit(size_t utf8_bytes) { limit_ = utf8_bytes; }

    /// Leaves the caret behind the new text, of which as much is taken as the limit leaves room
    /// for.
    void replace_selection(std::u16string_view text);
    /// Moves the caret or deletes. The commands that need the clipboard are left to the caller.
    void apply(EditCommand command, bool shift, bool control);

private:
    [[nodiscard]] bool is_inside_character(int index) const;
    [[nodiscard]] bool is_space_at(int index) const;
    [[nodiscard]] int boundary(int index) const;
    [[nodiscard]] int previous(int index) const { return boundary(index - 1); }
    [[nodiscard]] int next(int index) const;
    [[nodiscard]] int word_start(int index) const;
    [[nodiscard]] int next_word(int index) const;
    /// Deletes the selection or, without one, what lies between the caret and `index`.
    void erase_towards(int index);

    std::u16string text_;
    int anchor_ = 0;
    int caret_ = 0;
    bool read_only_ = false;
    char16_t password_char_ = 0;
    size_t limit_ = std::u16string::npos;
};

} // namespace platform
