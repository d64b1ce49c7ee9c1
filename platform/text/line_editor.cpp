/*
 * Edits one line of UTF-16 text with a selection, and maps keys to the commands for it. Movements
 * and deletions work out a target index and end in `select`, which pulls both ends of the
 * selection to a character boundary. Insertions and deletions go through `replace_selection`,
 * which also keeps to the byte limit. Neither it nor `apply` asks `allows`, so callers have to do
 * that first.
 */
#include "platform/text/line_editor.h"

#include "platform/text/unicode.h"

namespace platform {

EditCommand edit_command_for(VirtualKey key, bool shift, bool control)
{
    // The combinations come before the plain keys, or Shift+Delete would delete without copying.
    // With both Control and Shift down, Insert copies, as this test is the first.
    if (control && (key == key_for('C') || key == VirtualKey::Insert))
        return EditCommand::Copy;
    if ((control && key == key_for('X')) || (shift && key == VirtualKey::Delete))
        return EditCommand::Cut;
    if ((control && key == key_for('V')) || (shift && key == VirtualKey::Insert))
        return EditCommand::Paste;

    switch (key) {
    case VirtualKey::Left:
        return EditCommand::Left;
    case VirtualKey::Right:
        return EditCommand::Right;
    case VirtualKey::Home:
        return EditCommand::Home;
    case VirtualKey::End:
        return EditCommand::End;
    case VirtualKey::Backspace:
        return EditCommand::Backspace;
    case VirtualKey::Delete:
        return EditCommand::Delete;
    default:
        return EditCommand::None;
    }
}

std::u16string without_control_characters(std::u16string text)
{
    // Drops U+0000 to U+001F. U+007F and above stay.
    std::erase_if(text, [](char16_t character) { return character < u' '; });
    return text;
}

std::u16string LineEditor::shown_text() const
{
    // One mask for each unit, not each character, keeps indices the same in both texts. A
    // surrogate pair so shows as two.
    return password_char_ != 0 ? std::u16string(text_.size(), password_char_) : text_;
}

void LineEditor::set_text(std::u16string_view text)
{
    text_ = text;
    // Pulls the old indices into the new text: a caret at 9 goes to 4 in a text of 4 units. The
    // limit isn't applied here.
    select(anchor_, caret_);
}

bool LineEditor::allows(EditCommand command) const
{
    const bool reveals = command == EditCommand::Copy || command == EditCommand::Cut;
    // Cut is in both groups, so it needs a text that is neither a password nor read-only.
    const bool changes = command == EditCommand::Cut || command == EditCommand::Paste ||
                         command == EditCommand::Backspace || command == EditCommand::Delete;
    return (!reveals || password_char_ == 0) && (!changes || !read_only_);
}

std::u16string LineEditor::selected_text() const
{
    return text_.substr(selection_start(), selection_end() - selection_start());
}

void LineEditor::select(int anchor, int caret)
{
    anchor_ = boundary(anchor);
    caret_ = boundary(caret);
}

void LineEditor::select_word()
{
    // At 0 `word_start` isn't asked, because on a leading blank it would answer 1 and leave those
    // blanks out. In "ab cd" with the caret at 4, this selects 3 to 5.
    select(caret_ > 0 ? word_start(caret_) : 0, next_word(caret_));
}

namespace {

size_t utf8_size(char32_t code_point)
{
    return code_point < 0x80 ? 1 : code_point < 0x800 ? 2 : code_point < 0x10000 ? 3 : 4;
}

size_t utf8_size(std::u16string_view text)
{
    size_t size = 0;
    // Half a surrogate pair counts as U+FFFD, 3 bytes, which is also what `to_utf8` writes for it.
    while (!text.empty())
        size += utf8_size(take_code_point(text));
    return size;
}

/// As many whole characters of `text` as take at most `room` bytes in UTF-8.
std::u16string_view first_fitting(std::u16string_view text, size_t room)
{
    std::u16string_view rest = text;
    while (!rest.empty()) {
        std::u16string_view after = rest;
        const size_t size = utf8_size(take_code_point(after));
        // Stops at the first character that doesn't fit, even if a later one would. In "a€b" with
        // room for 3 bytes, "a" leaves 2, "€" needs 3, and the result is "a".
        if (size > room)
            break;
        room -= size;
        rest = after;
    }
    return text.substr(0, text.size() - rest.size());
}

} // namespace

void LineEditor::replace_selection(std::u16string_view text)
{
    const int start = selection_start();
    const int end = selection_end();
    if (limit_ != std::u16string::npos) {
        const std::u16string_view kept = text_;
        // The selected text is about to go, so its bytes count as room. `used` may exceed the
        // limit, since neither `set_text` nor `set_limit` trims the text; the test below then
        // gives 0 instead of wrapping around.
        const size_t used = utf8_size(kept.substr(0, start)) + utf8_size(kept.substr(end));
        text = first_fitting(text, used < limit_ ? limit_ - used : 0);
    }
    text_.replace(start, end - start, text);
    move_caret(start + static_cast<int>(text.size()), false);
}

void LineEditor::apply(EditCommand command, bool shift, bool control)
{
    switch (command) {
    case EditCommand::Left:
        // Starts one unit back, so that a caret already at the start of a word goes to the word
        // before: in "ab cd", from 3 to 0.
        return move_caret(control && caret_ > 0 ? word_start(caret_ - 1) : previous(caret_), shift);
    case EditCommand::Right:
        return move_caret(control ? next_word(next(caret_)) : next(caret_), shift);
    case EditCommand::Home:
        return move_caret(0, shift);
    case EditCommand::End:
        return move_caret(length(), shift);
    case EditCommand::Backspace:
        return erase_towards(previous(caret_));
    case EditCommand::Delete:
        return erase_towards(next(caret_));
    default:
        return;
    }
}

void LineEditor::erase_towards(int index)
{
    // Selects what is to go and then deletes it as a selection. At either end of the text `index`
    // equals the caret, and nothing is removed.
    if (!has_selection())
        move_caret(index, true);
    replace_selection({});
}

bool LineEditor::is_inside_character(int index) const
{
    if (index <= 0 || index >= length())
        return false;
    std::u16string_view pair = std::u16string_view(text_).substr(index - 1, 2);
    // Takes both units only if they form a valid pair. A lone half is a character of its own, so
    // the caret may stand beside it.
    take_code_point(pair);
    return pair.empty();
}

bool LineEditor::is_space_at(int index) const
{
    return index < length() && is_space(text_[index]);
}

int LineEditor::boundary(int index) const
{
    return is_inside_character(index) ? index - 1 : std::clamp(index, 0, length());
}

int LineEditor::next(int index) const
{
    // Over a pair it must step by 2, because `boundary` would take `index + 1` back to `index` and
    // the caret would be stuck.
    return boundary(index + (is_inside_character(index + 1) ? 2 : 1));
}

int LineEditor::word_start(int index) const
{
    while (index > 0 && is_space_at(index))
        --index;
    while (index > 0 && !is_space_at(index))
        --index;
    // The loop stops on the blank before the word, or at 0 if the text begins with the word.
    return is_space_at(index) ? index + 1 : index;
}

int LineEditor::next_word(int index) const
{
    while (index < length() && !is_space_at(index))
        ++index;
    while (is_space_at(index))
        ++index;
    return index;
}

} // namespace platform
