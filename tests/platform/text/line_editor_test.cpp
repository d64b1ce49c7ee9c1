#include "platform/text/line_editor.h"
#include "platform/text/line_layout.h"
#include "platform/text/unicode.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// In these tests '|' marks the caret, and '^' the anchor where that is elsewhere.

LineEditor parse(std::string_view marked)
{
    std::u16string text;
    int anchor = -1;
    int caret = 0;
    for (const char16_t unit : from_utf8(marked)) {
        if (unit == u'|' || unit == u'^')
            (unit == u'|' ? caret : anchor) = static_cast<int>(text.size());
        else
            text += unit;
    }
    LineEditor line;
    line.set_text(text);
    line.select(anchor < 0 ? caret : anchor, caret);
    return line;
}

std::string marked(const LineEditor& line)
{
    std::u16string text = line.text();
    text.insert(line.caret(), u"|");
    if (line.has_selection())
        text.insert(line.anchor() + (line.anchor() > line.caret() ? 1 : 0), u"^");
    return to_utf8(text);
}

TEST(LineEditor, KeysMoveSelectAndDeleteByWholeCharactersAndWords)
{
    using enum VirtualKey;
    const struct {
        std::string before;
        VirtualKey key;
        std::string_view modifiers;
        std::string after;
    } cases[] = {
        {"|ab", Left, "", "|ab"},
        {"^abc|", Left, "", "ab|c"},
        {"abc|", Left, "shift", "ab|c^"},
        {"one two  |x", Left, "control", "one |two  x"},
        {"one tw|o", Left, "control shift", "one |tw^o"},
        {"| one", Left, "control", "| one"},
        {"ab|", Right, "", "ab|"},
        {"o|ne  two", Right, "control", "one  |two"},
        {"one t|wo", Right, "control shift", "one t^wo|"},
        {"|ab^c", Home, "shift", "|ab^c"},
        {"a|b^c", End, "", "abc|"},
        {"|ab", Backspace, "", "|ab"},
        {"a|bc^d", Backspace, "", "a|d"},
        {"ab|", Delete, "", "ab|"},
        {"a|bc", Delete, "", "a|c"},
        {"a😀|b", Left, "", "a|😀b"},
        {"a|😀b", Right, "shift", "a^😀|b"},
        {"a😀|b", Backspace, "", "a|b"},
        {"a|😀b", Delete, "", "a|b"},
    };
    for (const auto& step : cases) {
        const bool shift = step.modifiers.ends_with("shift");
        const bool control = step.modifiers.starts_with("control");
        LineEditor line = parse(step.before);
        line.apply(edit_command_for(step.key, shift, control), shift, control);
        EXPECT_EQ(marked(line), step.after) << "from " << step.before;
    }
}

TEST(LineEditor, AWordIsSelectedWithTheSpaceAfterIt)
{
    for (const auto& [before, after] : {std::pair{"one t|wo", "one ^two|"},
                                        {"one| two", "^one |two"},
                                        {"one two|", "one ^two|"},
                                        {"|", "|"}}) {
        LineEditor line = parse(before);
        line.select_word();
        EXPECT_EQ(marked(line), after);
    }
}

TEST(LineEditor, TheSelectionNeverLeavesTheTextOrSplitsACharacter)
{
    LineEditor line = parse("a😀b|");
    line.select(-5, 99);
    EXPECT_EQ(marked(line), "^a😀b|");
    line.select(2, 4);
    line.set_text(u"xy");
    EXPECT_EQ(marked(line), "x^y|");
}

TEST(LineLayout, ScrollsNoMoreThanTheCaretNeeds)
{
    LineLayout layout;
    const auto start_with = [&](std::u16string_view text, int caret) {
        layout.update(text, caret, 35, [](std::u16string_view) { return 10; });
        return layout.x_of(0);
    };
    EXPECT_EQ(start_with(u"abc", 3), 0);
    EXPECT_EQ(start_with(u"abcdef", 6), -25);
    EXPECT_EQ(layout.index_at(9), 3);
    EXPECT_EQ(layout.index_at(10), 4);
    EXPECT_EQ(start_with(u"abcdef", 4), -25);
    EXPECT_EQ(start_with(u"abcdef", 2), -20);
    EXPECT_EQ(start_with(u"abcde", 2), -15);
    EXPECT_EQ(start_with(u"a😀", 3), 0);
    EXPECT_EQ(layout.x_of(3), 20);
}

} // namespace
} // namespace platform
