/*
 * Checks the edit box, which has one implementation for each model: what both must do runs as
 * EditTest with the model as parameter, while NativeEdit covers the smartphone and SkinnedEdit the
 * Pocket PC. A Box builds the device, a form and the focused edit box. The tests type, tap and use
 * the clipboard through the handheld, then compare the text, the clipboard, single pixels and the
 * changes that the form was told of.
 */
#include "base/diagnostics/log.h"
#include "base/settings/registry.h"
#include "platform/registry/registry.h"
#include "platform/shell/shell_calls.h"
#include "platform/windows/clipboard.h"
#include "platform/windows/shell_hooks.h"
#include "support/handheld.h"
#include "support/recording_form.h"
#include "support/x_server.h"
#include "ui/controls/edit/control_edit.h"
#include "ui/menus/control_menu_main.h"

#include <gmock/gmock.h>

namespace skinner {
namespace {

using namespace test;
using platform::key_for;
using platform::VirtualKey;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr platform::Modifiers shift{.shift = true};
constexpr platform::Modifiers control{.control = true};

// The given properties go to the edit box, which covers 10 to 109 across and 10 to 31 down. The
// points and pixels used in the tests depend on these numbers.
std::string skin_with(const std::string& properties)
{
    return R"(
        <form name="Main" Size="160, 160" StartPosition="3" Background="black">
          <control name="menu" WantFocus="0"/>
          <control name="edit" Position="10, 10" Size="100, 22" BorderMin="4, 2"
                   Normal.picture="white" Normal.font="9 0 0 0 Tahoma" Selection.picture="blue"
                   Selection.color="#ffffff" )" +
           properties + "/></form>";
}

/// A form whose edit box has the focus.
struct Box {
    explicit Box(const std::string& model, const std::string& properties = {},
                 Variables variables = {})
        : handheld(model, "240x320", std::move(variables))
        , form(handheld.load_skin(skin_with(properties)))
    {
        // Keys go to the control with the focus, so this must come before any typing.
        edit.take_focus();
        handheld.settle();
    }

    [[nodiscard]] std::string text() const { return platform::to_utf8(edit.get_text()); }

    // Selects backwards, which leaves the caret at the start of the text.
    void select_all()
    {
        handheld.press(VirtualKey::End);
        handheld.press(VirtualKey::Home, shift);
    }

    /// The point of the skinned box that lies just behind `text`.
    [[nodiscard]] Point behind(std::u16string_view text) const
    {
        // The text starts at x = 14, the position 10 plus the border of 4, and y = 20 lies within
        // its line. This holds as long as the text is not scrolled.
        return {14 + edit.get_font(u"Normal").text_extent(text).width, 20};
    }

    // The order matters: the form needs the handheld, and the two controls need the form.
    Handheld handheld;
    RecordingForm form;
    ControlMenuMain menu{form, u"menu"};
    ControlEdit edit{form, u"edit"};
};

/// The parameter is the model, and with it the implementation.
class EditTest : public testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Models, EditTest, testing::Values("pocketpc", "smartphone"),
                         [](const auto& test) { return test.param; });

TEST_P(EditTest, TextOfAnyScriptIsTypedCutAndPasted)
{
    Box box(GetParam());
    box.handheld.type(u"Grüße 日本😀");
    // The last three characters take four UTF-16 units, since the emoji is a surrogate pair. Three
    // steps select them only if the caret never stops inside the pair.
    for (int count = 0; count < 3; ++count)
        box.handheld.press(VirtualKey::Left, shift);
    box.handheld.press(key_for('X'), control);
    EXPECT_EQ(box.text(), "Grüße ");
    box.handheld.press(VirtualKey::Home);
    box.handheld.press(VirtualKey::Insert, shift);
    EXPECT_EQ(box.text(), "日本😀Grüße ");

    box.select_all();
    platform::set_clipboard_text(u"");
    box.handheld.press(key_for('V'), control);
    EXPECT_EQ(box.text(), "日本😀Grüße ");
    // The tab and the line break are dropped, as the box has a single line. The rest replaces the
    // whole selection.
    platform::set_clipboard_text(u"a\tb\r\n");
    box.handheld.press(key_for('V'), control);
    EXPECT_EQ(box.text(), "ab");

    // With nothing selected, there is nothing to copy but an empty text.
    box.handheld.press(VirtualKey::Insert, control);
    EXPECT_EQ(platform::clipboard_text(), u"");
    box.handheld.press(key_for('V'), control);
    EXPECT_EQ(box.text(), "ab");
}

TEST_P(EditTest, TextGoesToAndFromTheDesktopsClipboard)
{
    // Comes before the box, so that DISPLAY names the server by the time the device connects to
    // it.
    const XServer server;
    Box box(GetParam(), {}, {{"QUILLORY_DISPLAY", "x11"}});
    const auto file = box.handheld.device().outside("clip");
    write_file(file, "Ёжик ☂");
    // With -quiet, xclip stays in the foreground and serves the text until another program takes
    // over the clipboard.
    Process owner({"xclip", "-quiet", "-selection", "clipboard", file});
    ASSERT_TRUE(eventually([] { return platform::clipboard_text().has_value(); }));

    box.handheld.press(key_for('V'), control);
    box.handheld.type(u"é😀");
    box.select_all();
    // Shift and Delete cut the text. This process now owns the clipboard, which ends the xclip
    // that owned it before.
    box.handheld.press(VirtualKey::Delete, shift);
    EXPECT_EQ(box.text(), "");

    ASSERT_TRUE(box.handheld.run_until([&] { return !owner.is_running(); }));
    Process reader({"xclip", "-o", "-selection", "clipboard"});
    // The text has to come from this very process, so its message loop must keep running while the
    // reader waits for it.
    ASSERT_TRUE(box.handheld.run_until([&] { return !reader.is_running(); }));
    EXPECT_EQ(reader.output(), "Ёжик ☂é😀");
}

TEST_P(EditTest, EachChangeIsToldOnce)
{
    Box box(GetParam());
    box.edit.set_text(u"abc");
    // The same text again is no change and must not be told.
    box.edit.set_text(u"abc");
    box.edit.set_selection(1, 2);
    // The letter replaces the selected b, which counts as one change and not as a deletion and an
    // insertion. The line break is ignored, and so is the Delete at the end of the text.
    box.handheld.type(u"x\n");
    box.handheld.press(VirtualKey::End);
    box.handheld.press(VirtualKey::Delete);
    EXPECT_EQ(box.text(), "axc");
    EXPECT_THAT(box.form.take_events(), ElementsAre("text_changed edit", "text_changed edit"));
}

// The box holds a name, which takes 255 bytes at most: typing into a full box changes nothing, and
// a paste takes what fits of the clipboard, in whole characters.
TEST_P(EditTest, HoldsNoMoreThanAName)
{
    Box box(GetParam());
    box.handheld.type(std::u16string(300, u'a'));
    EXPECT_EQ(box.text(), std::string(255, 'a'));
    // The 45 letters that found no room were not reported as changes.
    EXPECT_EQ(box.form.take_events().size(), 255U);

    // Two bytes become free, 255 - 2 = 253, and é takes two in UTF-8. So exactly one of the 65536
    // on the clipboard fits.
    box.handheld.press(VirtualKey::Backspace);
    box.handheld.press(VirtualKey::Backspace);
    platform::set_clipboard_text(std::u16string(1 << 16, u'é'));
    box.handheld.press(key_for('V'), control);
    EXPECT_EQ(box.text(), std::string(253, 'a') + "é");
    box.handheld.press(VirtualKey::Home);
    // The box is full again. The text must not push out its own end to make room at the start.
    box.handheld.type(u"😀");
    EXPECT_EQ(box.text(), std::string(253, 'a') + "é");
}

TEST_P(EditTest, AReadOnlyTextCanOnlyBeCopied)
{
    Box box(GetParam(), R"(Text="fixed" Readonly.int="1")");
    box.select_all();
    box.handheld.press(key_for('C'), control);
    // The whole text is selected here, so any of the next three inputs would destroy it if the box
    // let it through.
    box.handheld.type(u"x");
    box.handheld.press(VirtualKey::Backspace);
    box.handheld.press(key_for('X'), control);
    // Drops the selection, so that the paste is tried as an insertion too.
    box.handheld.press(VirtualKey::End);
    box.handheld.press(key_for('V'), control);
    EXPECT_EQ(box.text(), "fixed");
    EXPECT_EQ(platform::clipboard_text(), u"fixed");
}

TEST_P(EditTest, APasswordIsNeitherShownNorCopiedNorLogged)
{
    Box box(GetParam(), R"(PasswordChar="*")");
    // Switches the log on, without which the check at the end would prove nothing.
    platform::RegSetValue(liba::program_registry_key, u"Log", 1U);
    box.handheld.type(u"§§§");
    box.select_all();
    box.handheld.press(key_for('C'), control);
    box.handheld.press(key_for('X'), control);
    EXPECT_EQ(box.text(), "§§§");
    // Nothing was put on the clipboard at all, not even an empty text.
    EXPECT_EQ(platform::clipboard_text(), std::nullopt);

    // Without the focus there is no caret to blink.
    box.form.set_focus(nullptr);
    platform::SetFocus(box.form.window());
    platform::Bitmap shown = box.handheld.frame(box.edit.rect());
    // Another text of the same length must look the same to the pixel, or the box would give away
    // what it holds.
    box.edit.set_text(u"abc");
    EXPECT_TRUE(std::ranges::equal(shown.pixels(), box.handheld.frame(box.edit.rect()).pixels()));

    box.handheld.load_skin(skin_with(R"(PasswordChar="")"));
    box.edit.take_focus();
    box.handheld.type(u"¶");
    liba::log().flush();
    const std::string log =
        read_file(box.handheld.device().path("Program Files/Quillory/Quillory.exe.txt"));
    // This character is typed after the skin changed and must turn up, which shows that typing
    // does get logged. Only then does the absence of the other one mean anything. The bytes B6 and
    // A7 occur in ¶ and § both in Latin-1 and in UTF-8.
    EXPECT_THAT(log, HasSubstr("\xB6"));
    EXPECT_THAT(log, Not(HasSubstr("\xA7")));
}

TEST_P(EditTest, TypingGoesOnAfterANewSkin)
{
    Box box(GetParam());
    box.handheld.type(u"ab");
    // The box exists already, so the Text of the new skin must not replace what was typed. Focus
    // and caret survive as well, and the next letter lands at the end.
    box.handheld.load_skin(skin_with(R"(Text="ignored")"));
    box.handheld.type(u"c");
    EXPECT_EQ(box.text(), "abc");
}

TEST_P(EditTest, AHandlerMayDestroyTheBoxThatIsBeingTypedIn)
{
    Handheld handheld(GetParam());
    RecordingForm form(handheld.load_skin(skin_with({})));
    auto edit = std::make_unique<ControlEdit>(form, u"edit");
    // The first letter changes the text and thereby destroys the box, while the second is still to
    // come.
    form.on_event = [&](const std::string&) { edit.reset(); };
    handheld.type(u"ab");
    EXPECT_EQ(edit, nullptr);
}

TEST(NativeEdit, BackDeletesAndTheNumbersModeTakesOnlyDigits)
{
    Box box("smartphone", R"(InputMode="Numbers")");
    // The letter and the space are refused, which leaves 123. Escape then takes away the last
    // digit.
    box.handheld.type(u"1a2 3");
    box.handheld.press(VirtualKey::Escape);
    EXPECT_EQ(box.text(), "12");

    // Dragging from right to left across the box selects the text, so the next digit replaces it.
    box.handheld.drag({100, 20}, {0, 20});
    box.handheld.type(u"7");
    EXPECT_EQ(box.text(), "7");
}

TEST(SkinnedEdit, TheStylusPlacesTheCaretAndSelects)
{
    Box box("pocketpc", R"(Text="one two")");
    box.handheld.tap(box.behind(u"on"));
    box.handheld.type(u"-");
    EXPECT_EQ(box.text(), "on-e two");
    EXPECT_THAT(box.form.take_events(), ElementsAre("click edit", "text_changed edit"));

    // Selects the word around the point, "two". The pixels are read at y = 12, the top row inside
    // the border, where the background shows above the letters.
    box.handheld.double_tap(box.behind(u"on-e t"));
    EXPECT_EQ(box.handheld.color_at({box.behind(u"on-e t").x, 12}), blue);
    EXPECT_EQ(box.handheld.color_at({box.behind(u"on").x, 12}), platform::white);
    box.handheld.press(VirtualKey::Delete);
    EXPECT_EQ(box.text(), "on-e ");

    // Typing is ignored while the stylus is down. Its release at the corner extends the selection
    // from behind "on-" to the start, and Backspace removes these three characters.
    box.handheld.stylus_down(box.behind(u"on-"));
    box.handheld.type(u"ignored");
    box.handheld.stylus_up({0, 0});
    box.handheld.press(VirtualKey::Backspace);
    EXPECT_EQ(box.text(), "e ");
}

TEST(SkinnedEdit, TheCaretBlinksAtTheRightEdgeOfALongTextWhileItHasTheFocus)
{
    Box box("pocketpc");
    box.handheld.type(u"a text that is far wider than its box");
    // The right border of 4 begins at x = 106, so 105 is the last column for text. The caret must
    // be seen there both off and on, with the long text scrolled to keep it in view.
    for (const Color color : {platform::white, blue})
        EXPECT_TRUE(box.handheld.run_until([&] {
            return box.handheld.color_at({105, 12}) == color;
        }));
    EXPECT_TRUE(platform::SHSipInfo().is_up);

    // Losing the focus also moves the caret back to the start and lowers the on-screen keyboard.
    box.form.set_focus(nullptr);
    EXPECT_EQ(box.edit.caret(), 0);
    EXPECT_FALSE(platform::SHSipInfo().is_up);
}

TEST(SkinnedEdit, TheMenuOffersWhatCanBeDone)
{
    Box box("pocketpc", R"(Text="word")");
    const auto open = [&] { box.handheld.hold({20, 20}); };
    // The steps take turns with the open menu. Cut is not offered until something is selected, nor
    // Select All once everything is. Cutting "word" and pasting it twice gives the text below.
    box.handheld.run({
        open,
        [] { EXPECT_FALSE(platform::shell_hooks().choose(u"Cut")); },
        [&] { box.handheld.choose(u"Select All"); },
        [&] { box.handheld.press(VirtualKey::Apps); },
        [] { EXPECT_FALSE(platform::shell_hooks().choose(u"Select All")); },
        [&] { box.handheld.choose(u"Cut"); },
        open,
        [&] { box.handheld.choose(u"Paste"); },
        open,
        [&] { box.handheld.choose(u"Paste"); },
    });
    EXPECT_EQ(box.text(), "wordword");

    box.form.on_text(u"");
    EXPECT_EQ(box.text(), "");
}

TEST(SkinnedEdit, AHoldThatIsCutShortByDisablingOpensNoMenu)
{
    Box box("pocketpc", R"(Text="word")");
    // Disabling the form makes it release the context button by itself, and this release must not
    // pass for the end of a real hold.
    box.handheld.run({[&] {
        box.form.on_context_down({20, 20}, false);
        box.form.set_enabled(false);
    }});
}

} // namespace
} // namespace skinner
