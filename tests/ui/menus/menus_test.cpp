/*
 * Runs menu bars, popup menus and the Back key on a simulated handheld, with forms that record the
 * commands and keys they get. Handheld::run carries out its steps in turn, even while a menu or
 * dialog opened by an earlier step is still open, so a step can choose from that menu, change the
 * bar or destroy the form under it. The tests then look at the recorded events and at what the bar
 * shows.
 */
#include "platform/shell/shell.h"
#include "platform/windows/message_loop.h"
#include "support/handheld.h"
#include "support/recording_form.h"
#include "ui/menus/control_menu_main.h"
#include "ui/menus/menu_main_button.h"
#include "ui/menus/popup_menu.h"

#include <gtest/gtest.h>

#include <list>

namespace {

using namespace skinner;
using namespace test;
using platform::VirtualKey;

// MenuForm asks for the form "Main" and its control "MenuMain" by name, so both names must stay as
// they are in MenuForm.
constexpr std::string_view skin = R"(
    <form name="Main" Size="100, 100" StartPosition="3"><control name="MenuMain"/></form>)";

/// A form with a menu bar. Each of its sub-menus holds two entries, named after it.
struct MenuForm : RecordingForm {
    explicit MenuForm(Properties& properties, Form* parent = nullptr)
        : RecordingForm(properties, u"Main", parent)
    {
        // A sub-menu is empty until this handler fills it. Entry names derive from the id, so
        // "Menu" gets "Menu1" and "Menu2", which serve as both id and caption.
        fill_menu = [](MenuItem& item) {
            for (const std::u16string& name : {item.id + u"1", item.id + u"2"})
                item.sub_items.append({name, name});
        };
    }

    bool on_key_down(KeyCode key) override
    {
        // A key is recorded whether or not the form wants it; the return value tells the caller if
        // it was used.
        keys.push_back(key);
        return key == wanted_key;
    }

    ControlMenuMain menu_main{*this, u"MenuMain"};
    std::vector<KeyCode> keys;
    KeyCode wanted_key = KeyCode::None;
};

/// Such as "Menu(One| Sub(Two Three))", where '|' is a separator.
std::string outline(const MenuItem& item)
{
    std::string text = platform::to_utf8(item.text);
    // The address comparison finds the first child, which opens the bracket; those after it get a
    // space. An item without children gets no brackets.
    for (const MenuItem& child : item.sub_items)
        text += (&child == &item.sub_items[0] ? "(" : " ") + outline(child);
    return text + (item.sub_items.empty() ? "" : ")") + (item.separator_after ? "|" : "");
}

TEST(MenuManager, SharesTheEntriesOutAmongTheSoftKeys)
{
    struct Entry {
        std::u16string_view name; ///< A capital makes it a sub-menu.
        std::u16string_view group;
        int order = 0;
    };
    using namespace menu_group;
    // Group "ok" goes to the left key, the rest to the right. A lone entry stands by itself, and
    // several share a menu sorted by order, then by creation: b with order 0 precedes a and c with
    // 1. The single sub-menu of a group takes in its neighbours, as B does with a. The right key
    // puts entries without a group first, then "menu", then "tab" with a separator after each.
    const std::vector<std::tuple<std::vector<Entry>, std::string, std::string>> cases{
        {{}, "", ""},
        {{{u"a", ok}, {u"b", u""}}, "a", "b"},
        {{{u"a", ok, 1}, {u"b", ok}, {u"c", ok, 1}}, "Action(b a c)", ""},
        {{{u"a", ok}, {u"B", ok}, {u"C", menu}}, "B(a B1 B2)", "C(C1 C2)"},
        {{{u"A", u"own"}}, "", "A(A1 A2)"},
        {{{u"t", tab}, {u"m", menu}, {u"A", u""}, {u"u", tab}}, "", "Menu(A(A1 A2) m| t| u|)"},
    };
    Handheld handheld;
    MenuForm form(handheld.load_skin(skin));
    for (const auto& [entries, left, right] : cases) {
        // The buttons go at the end of each round, which clears the form's menu for the next case.
        std::vector<std::unique_ptr<MenuMainButton>> buttons;
        for (const auto& [name, group, order] : entries) {
            buttons.emplace_back(name[0] <= u'Z'
                                     ? new MenuMainSubMenu(form, name, name, order, group)
                                     : new MenuMainButton(form, name, name, order, group));
        }
        EXPECT_EQ(outline(form.menu_manager().left_soft_key()), left);
        EXPECT_EQ(outline(form.menu_manager().right_soft_key()), right);
    }
}

// Runs each test on four device models. Members are destroyed in reverse order: the buttons before
// the form they refer to, and the form before the handheld. Tests that destroy the form early must
// keep to that order, and must not use `form` afterwards, as it refers to what `owned` held.
class MenuBarOfModel : public testing::TestWithParam<std::string> {
protected:
    std::function<void()> choose(std::u16string_view caption)
    {
        // The step keeps only a view of the caption, so the text must live until the step has run;
        // the literals passed here do.
        return [this, caption] { handheld.choose(caption); };
    }

    static bool is_on_bar(std::u16string_view caption)
    {
        return platform::Shell::current()->button_bar().find(caption).has_value();
    }

    Handheld handheld{GetParam()};
    std::unique_ptr<MenuForm> owned = std::make_unique<MenuForm>(handheld.load_skin(skin));
    MenuForm& form = *owned;
    std::optional<MenuMainButton> record{std::in_place, form, u"Record",
                                         u"&Record",    0,    menu_group::ok};
    std::optional<MenuMainSubMenu> menu{std::in_place, form, u"Menu", u"Menu", 1, menu_group::menu};
};

INSTANTIATE_TEST_SUITE_P(, MenuBarOfModel,
                         testing::Values("pocketpc", "pocketpc2003", "smartphone",
                                         "smartphone2003"),
                         [](const auto& model) { return model.param; });

TEST_P(MenuBarOfModel, SendsTheCommandsOfButtonsAndOfMenusBuiltAsTheyOpen)
{
    handheld.run({choose(u"Record"), choose(u"Menu"), choose(u"Menu2")});
    // Replaces the handler after the menu has been open once. That "Store" can be chosen next
    // shows that the menu is filled anew at each opening. The event carries the id "Store_card",
    // not the caption "Card".
    form.fill_menu = [&](MenuItem& item) {
        item.sub_items.append({u"About", u"About"});
        item.sub_items.append({u"Store", u"Store"}).sub_items.append({u"Store_card", u"Card"});
    };
    handheld.run({choose(u"Menu"), choose(u"Store"), choose(u"Card")});
    // Leaving the menu with Escape sends nothing, so the list below has three commands for four
    // visits.
    handheld.run({choose(u"Menu"), [&] { handheld.press(VirtualKey::Escape); }});
    EXPECT_EQ(form.take_events(),
              (Events{"command Record", "command Menu2", "command Store_card"}));
}

TEST_P(MenuBarOfModel, FollowsVisibilityEnablingAndLanguage)
{
    record->set_enabled(false);
    // The left soft key stands for Record, the only entry in the group "ok"; while that is
    // disabled, the key sends no command.
    handheld.press(VirtualKey::SoftLeft);
    EXPECT_EQ(form.take_events(), Events{});

    record->set_enabled(true);
    record->set_visible(false);
    handheld.settle();
    EXPECT_FALSE(is_on_bar(u"Record"));
    record->set_visible(true);
    handheld.press(VirtualKey::SoftLeft);
    EXPECT_EQ(form.take_events(), Events{"command Record"});

    write_file(handheld.device().path("German.lng"), "Record Aufnahme\r\n");
    // The bar is already built at this point, so the new caption shows that a change of language
    // rebuilds it.
    handheld.properties().set_language(u"\\German.lng");
    handheld.settle();
    EXPECT_TRUE(is_on_bar(u"Aufnahme"));
}

TEST_P(MenuBarOfModel, AnOpenMenuClosesWhenTheBarChangesOrTheFormGoes)
{
    // Removing a button changes the bar while the menu is open. Its tracking has to end without a
    // command, or run would be left with an open menu.
    handheld.run({choose(u"Menu"), [&] { record.reset(); }});
    EXPECT_EQ(form.take_events(), Events{});
    handheld.run({choose(u"Menu"), [&] {
                      menu.reset();
                      owned.reset();
                  }});
}

TEST_P(MenuBarOfModel, ACommandMayDestroyTheForm)
{
    // The handler runs while the command is still being delivered. The form goes last, since the
    // buttons refer to it and it also owns this very handler.
    form.on_event = [&](const std::string&) {
        record.reset();
        menu.reset();
        owned.reset();
    };
    handheld.run({choose(u"Menu"), choose(u"Menu1")});
    EXPECT_EQ(owned, nullptr);
    EXPECT_FALSE(is_on_bar(u"Menu"));
}

TEST_P(MenuBarOfModel, ADialogHasItsOwnBarWhileItRuns)
{
    form.on_event = [&](const std::string&) {
        // The dialog is built inside the main form's command handler, so its loop runs within that
        // of the main form. do_modal returns after the command "Yes" has closed the dialog, and
        // then the button goes before the dialog it belongs to.
        MenuForm dialog(handheld.properties(), &form);
        const MenuMainButton yes(dialog, u"Yes", u"Yes", 0, menu_group::ok);
        dialog.on_event = [&](const std::string&) { dialog.close(); };
        dialog.do_modal();
    };
    // More often than there are bars to go round.
    for (int round = 0; round < 6; ++round) {
        // The third step runs while the dialog is up, when the main form's "Menu" must be off the
        // bar. The next round finds it there again.
        handheld.run({choose(u"Menu"), choose(u"Menu1"), [] { EXPECT_FALSE(is_on_bar(u"Menu")); },
                      choose(u"Yes")});
    }
}

TEST(PopupMenu, ReturnsTheChosenEntryAndItsOwnerIfThatStillExists)
{
    Handheld handheld;
    MenuForm form(handheld.load_skin(skin));
    // The skin has no control named "owner", hence NotSkinned.
    auto owner = std::make_unique<Control>(form, u"owner", ControlMode::NotSkinned);
    MenuItem root;
    root.sub_items.append({u"Move", u"Move to"}).sub_items.append({u"Move_card", u"Card"});
    root.sub_items.append({u"Delete", u"Delete"}).owner = owner.get();
    // Gives the form to entries that have no owner yet. "Delete" keeps the control set above, as
    // the outcomes below show.
    set_menu_owner(root, &form);

    MenuCommand chosen;
    // Tracking returns only when the menu closes, so `chosen` is set after the later steps of a
    // run are done.
    const auto open = [&] { chosen = track_popup_menu_top_left(form, root.sub_items, {10, 10}); };
    // One press of Down leads from the first entry, "Move to", to the second, "Delete".
    const auto down_and_enter = [&] {
        handheld.press(VirtualKey::Down);
        handheld.press(VirtualKey::Return);
    };
    const auto outcome = [&] { return std::pair(chosen.id(), chosen.owner()); };
    using Outcome = decltype(outcome());

    handheld.run({[&] {
                      form.update_menu();
                      open();
                  },
                  [&] { handheld.choose(u"Move to"); }, [&] { handheld.choose(u"Card"); }});
    EXPECT_EQ(outcome(), Outcome(u"Move_card", &form));
    handheld.run({open, down_and_enter});
    EXPECT_EQ(outcome(), Outcome(u"Delete", owner.get()));
    // The owner dies between opening and choosing. The command must still name the entry, but with
    // a null owner and not a dangling one.
    handheld.run({open, [&] { owner.reset(); }, down_and_enter});
    EXPECT_EQ(outcome(), Outcome(u"Delete", nullptr));
    // The entry still points to the destroyed control and has to be cleared before the menu opens
    // again.
    root.sub_items[1].owner = nullptr;
    handheld.run({open, [&] { handheld.press(VirtualKey::Escape); }});
    EXPECT_EQ(outcome(), Outcome(u"", nullptr));
}

TEST(BackKey, LeavesTheProgramOnlyFromAMainFormThatHasNoUseForIt)
{
    Handheld handheld("smartphone");
    MenuForm form(handheld.load_skin(skin));
    // Pressing the key must not leave yet; the program may go to the background only on release.
    // The result is true if no window is in the foreground after that.
    const auto back_leaves = [&] {
        handheld.key_down(VirtualKey::Escape);
        EXPECT_NE(platform::GetForegroundWindow(), platform::no_window);
        handheld.key_up(VirtualKey::Escape);
        return platform::GetForegroundWindow() == platform::no_window;
    };

    // The form is offered Escape and then Backspace, both of them even if it wants the first.
    // Wanting either one is enough to stay.
    for (const KeyCode key : {KeyCode::Escape, KeyCode::Backspace}) {
        form.wanted_key = key;
        EXPECT_FALSE(back_leaves());
        EXPECT_EQ(std::exchange(form.keys, {}), (std::vector{KeyCode::Escape, KeyCode::Backspace}));
    }
    form.wanted_key = KeyCode::None;
    {
        // A form with a parent isn't a main form, so Back doesn't leave the program although
        // neither form wants the key.
        const MenuForm dialog(handheld.properties(), &form);
        EXPECT_FALSE(back_leaves());
    }

    std::u16string typed;
    const auto take_text = [&](const platform::Message& message) {
        if (message.id == platform::MessageId::Char)
            typed += message.character;
        return 0;
    };
    const auto edit = platform::CreateWindow(
        {u"edit", take_text}, {.parent = form.window(), .is_child = true, .is_visible = true});
    // With the focus in an edit field, Back arrives there as the character "\b" and deletes text,
    // and the form's refusal doesn't count.
    platform::SetFocus(edit);
    EXPECT_FALSE(back_leaves());
    EXPECT_EQ(typed, u"\b");
    platform::DestroyWindow(edit);

    // Comes last, because the program is in the background from here on.
    EXPECT_TRUE(back_leaves());
}

TEST(MenusDeathTest, ASixthBarAndAnIndexOutOfRangeAreFatal)
{
    Handheld handheld;
    // The forms stay alive in the list so that each keeps its bar, and a list never moves its
    // elements when it grows.
    std::list<MenuForm> forms;
    handheld.load_skin(skin);
    const auto add_form = [&] {
        forms.emplace_back(handheld.properties()).impl().update_menu_bar();
    };
    // With the device off, nobody is asked to answer the message box.
    platform::switch_off();
    for (int bars = 0; bars < 5; ++bars)
        add_form();
    // The statement runs in a child process, so the sixth form ends only that one, and this
    // process goes on with five.
    EXPECT_EXIT(add_form(), testing::ExitedWithCode(EXIT_FAILURE), "Add more tolbar ids");
    EXPECT_EXIT((void)VBCollection()[0], testing::ExitedWithCode(EXIT_FAILURE), "pos is invalid");
}

} // namespace
