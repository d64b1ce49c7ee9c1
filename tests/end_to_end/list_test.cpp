/*
 * Drives the list of recordings through the program's own menus, dialogs and keys, and checks the
 * outcome both on the screen and in the device's folders. A test lays out files, starts the
 * program with the first row selected, and acts on the selected row; later steps rely on where the
 * selection went after earlier ones. The last tests let a recording begin while a question, a
 * rename or a menu is open, and check which files that leaves touched.
 */
#include "support/desktop_programs.h"
#include "support/quillory.h"

namespace {

namespace fs = std::filesystem;
using namespace test;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;
using testing::StartsWith;

class List : public OnBothEditions {
protected:
    /// The first of the list is selected.
    void start_with(const std::vector<std::string>& names)
    {
        for (const std::string& name : names)
            app.add_recording(name);
        fs::create_directories(app.device().path("Card"));
        app.start();
    }

    /// Those of `names` that are on the screen, from top to bottom.
    std::vector<std::string> rows(const std::vector<std::string>& names)
    {
        // One screenshot serves all names, so their heights belong to the same moment. The map
        // sorts by height, which gives the order from top to bottom whatever the order of `names`.
        const Screenshot screen = app.screen();
        std::map<int, std::string> by_height;
        for (const std::string& name : names) {
            if (const auto place = screen.find(name))
                by_height[place->top] = name;
        }
        std::vector<std::string> found;
        for (const auto& [top, name] : by_height)
            found.push_back(name);
        return found;
    }

    /// The device path of the selected recording, which a refresh saves.
    std::string selected()
    {
        app.choose("Menu", "Arrange", "Refresh");
        return app.setting("SelectedPath");
    }

    void rename_to(const std::string& name)
    {
        app.choose_for_selected("Rename");
        // This matters for an empty `name`: typing replaces the old name by itself, but typing
        // nothing would leave it standing.
        app.press("delete");
        app.type(name);
        app.press("enter");
    }

    void expect_dialog(const std::vector<std::string>& phrases, const std::string& answer)
    {
        // The phrases are looked up in one picture taken before the answer, since the answer
        // closes the dialog.
        const Screenshot screen = app.screen();
        for (const std::string& phrase : phrases)
            EXPECT_TRUE(screen.shows(phrase)) << phrase;
        app.choose(answer);
    }
};
// Runs each test of the suite once per edition. Without an instantiation, none of them would run.
INSTANTIATE_TEST_SUITE_P(, List, both_editions, model_name);

TEST_P(List, ShowsTheAudioFilesOfEveryStoreAndItsCallFolders)
{
    write_file(app.device().path("Card/My Documents/My Quillory/Outgoing/card.ogg"), "");
    start_with({"loud.MP3", "film.mp4", "Incoming/call.wav", "Incoming2/aside.wav"});
    // Three of these must stay out of the first result: `film.mp4` has no audio extension,
    // `Incoming2` is no call folder though its name begins like one, and `new.mpc` does not exist
    // yet.
    const std::vector<std::string> all{"card.ogg", "loud.MP3",  "film.mp4",
                                       "call.wav", "aside.wav", "new.mpc"};
    EXPECT_THAT(rows(all), ElementsAre("call.wav", "card.ogg", "loud.MP3"));

    write_file(app.recording("new.mpc"), "12345");
    app.choose("Menu", "Arrange", "Refresh");
    EXPECT_THAT(rows(all), ElementsAre("call.wav", "card.ogg", "loud.MP3", "new.mpc"));
    // From `call.wav`, three rows down is `new.mpc`, whose five bytes are shown as its size.
    app.press("down", 3);
    EXPECT_TRUE(app.shows("5B"));
}

TEST_P(List, SortsByNameAndByDateBothWaysAndKeepsTheSelection)
{
    // The files are written in this order with a pause between them, so that their times differ.
    // The capital B tells an order that ignores case from one by bytes, which would put
    // `Bravo.wav` before `alpha.wav`.
    const std::vector<std::string> by_date{"Bravo.wav", "charlie.wav", "alpha.wav"};
    for (const std::string& name : by_date) {
        app.add_recording(name);
        let_pass(0.03);
    }
    app.start();
    const auto sorted = [&](const char* order) {
        app.choose("Menu", "Arrange", order);
        EXPECT_THAT(app.setting("SelectedPath"), EndsWith("alpha.wav"));
        return rows(by_date);
    };
    // The list starts by name, ascending, so choosing that order again reverses it. Changing to
    // the other order starts ascending: by date gives the oldest first, and a second choice turns
    // it round.
    EXPECT_THAT(sorted("By name"), ElementsAre("charlie.wav", "Bravo.wav", "alpha.wav"));
    EXPECT_EQ(sorted("By date"), by_date);
    EXPECT_THAT(sorted("By date"), ElementsAre("alpha.wav", "charlie.wav", "Bravo.wav"));
    EXPECT_THAT(sorted("By name"), ElementsAre("alpha.wav", "Bravo.wav", "charlie.wav"));
}

TEST_P(List, RenamesAndKeepsTheExtension)
{
    start_with({"a.wav", "m.wav"});
    // One file goes through all of these in turn, from `a.wav` to `x.wav`, `X.wav` and so on. It
    // must therefore stay selected even when its new name moves it below `m.wav`. A typed
    // extension gives way to the old one.
    const std::pair<const char*, const char*> renamings[] = {
        {"x", "x.wav"}, {"X", "X.wav"}, {"y.txt", "y.wav"}, {"zoë's", "zoë's.wav"}};
    for (const auto& [typed, name] : renamings) {
        rename_to(typed);
        EXPECT_THAT(app.recordings(), testing::UnorderedElementsAre("m.wav", name));
        EXPECT_TRUE(app.shows(name)) << name;
    }
}

TEST_P(List, RefusesANameThatIsTakenEmptyOrLeadsElsewhere)
{
    start_with({"a.wav", "b.wav", "Incoming/c.wav"});
    // Differs from `b.wav` in case alone, and still counts as taken.
    rename_to("B");
    expect_dialog({"There already is", "\"B.wav\""}, "OK");
    // Each refusal must leave `a.wav` selected and unchanged, or the next round would act on
    // another file.
    for (const char* typed : {"", "Incoming/x", "..\\x", "x?"}) {
        SCOPED_TRACE(typed);
        rename_to(typed);
        expect_dialog({"could not be", "\"a.wav\""}, "OK");
    }
    EXPECT_THAT(app.recordings(), ElementsAre("Incoming/c.wav", "a.wav", "b.wav"));
}

TEST_P(List, ARenameThatIsLeftUntouchedOrCancelledChangesNothing)
{
    // The dot inside the name is the point: if `.5` were taken for an extension, an untouched
    // rename would give `take 1.wav`.
    start_with({"take 1.5.wav"});
    app.choose_for_selected("Rename");
    app.press("enter");
    app.choose_for_selected("Rename");
    app.type("other");
    app.press("escape");
    EXPECT_THAT(app.recordings(), ElementsAre("take 1.5.wav"));
}

TEST_P(List, DeletesOnlyAfterAYesAndSelectsTheNeighbour)
{
    start_with({"a.wav", "b.wav", "c.wav", "d.wav"});
    app.press("down");
    app.choose_for_selected("Delete");
    expect_dialog({"Do you want to delete", "\"b.wav\"?"}, "No");
    EXPECT_EQ(app.recordings().size(), 4U);

    app.choose_for_selected("Delete", "Yes");
    EXPECT_THAT(app.recordings(), ElementsAre("a.wav", "c.wav", "d.wav"));
    // The row below moves up into the place of the deleted one.
    EXPECT_THAT(selected(), EndsWith("c.wav"));
    app.press("down");
    app.choose_for_selected("Delete", "Yes");
    // `d.wav` was the last row, so the selection fell back to `c.wav`, which goes now.
    app.choose_for_selected("Delete", "Yes");
    EXPECT_THAT(app.recordings(), ElementsAre("a.wav"));
}

TEST_P(List, DeletesAllThatIsListedAndNothingElse)
{
    // Lies on the card, so the deletion has to reach beyond main memory.
    write_file(app.device().path("Card/My Documents/My Quillory/c.mp3"), "");
    start_with({"a.wav", "Outgoing/b.wav", "notes.txt"});
    app.choose("Menu", "Delete all");
    expect_dialog({"Do you want to delete all"}, "No");
    EXPECT_EQ(app.recordings().size(), 3U);

    app.choose("Menu", "Delete all", "Yes");
    EXPECT_THAT(app.recordings(), ElementsAre("notes.txt"));
    EXPECT_THAT(app.recordings("Card"), IsEmpty());
    // With an empty list the menu still opens, but the entry cannot be chosen.
    app.choose("Menu");
    EXPECT_FALSE(app.try_send({"choose", "Delete all"}));
}

TEST_P(List, MovesToACardAndBackWithinTheCallFolder)
{
    start_with({"Outgoing/a.wav", "b.wav"});
    const std::string content = read_file(app.recording("Outgoing/a.wav"));
    app.choose_for_selected("Move to", "Main memory");
    EXPECT_TRUE(app.shows("Menu")) << "it is there already";
    app.choose_for_selected("Move to", "Card");
    expect_dialog({"Do you want to move", "\"a.wav\"?"}, "No");
    EXPECT_THAT(app.recordings("Card"), IsEmpty());

    app.choose_for_selected("Move to", "Card", "Yes");
    EXPECT_THAT(app.recordings("Card"), ElementsAre("Outgoing/a.wav"));
    EXPECT_THAT(app.recordings(), ElementsAre("b.wav"));
    // The moved file is still the selected one, now on the card, so this brings back the same file
    // and not `b.wav`.
    app.choose_for_selected("Move to", "Main memory", "Yes");
    EXPECT_THAT(app.recordings("Card"), IsEmpty());
    // Compared outside the matcher, so that a failure does not print the whole sound.
    EXPECT_TRUE(read_file(app.recording("Outgoing/a.wav")) == content);
}

TEST_P(List, SaysWhyAMoveFails)
{
    start_with({"a.wav"});
    // Its content differs from that of the file to be moved, so that overwriting it would show.
    const fs::path namesake = app.device().path("Card/My Documents/My Quillory/a.wav");
    write_file(namesake, "older");
    app.choose_for_selected("Move to", "Card", "Yes");
    expect_dialog({"There already is", "\"a.wav\""}, "OK");
    EXPECT_EQ(read_file(namesake), "older");
    // Out of the way, so that the next move can fail for lack of room and not for the name.
    fs::remove(namesake);

    // All holes, so it takes no room.
    fs::resize_file(app.recording("a.wav"), fs::space(app.recording("")).capacity + 1);
    // The file is now one byte larger than the capacity of its file system, so it does not fit
    // however much is free.
    app.choose_for_selected("Move to", "Card", "Yes");
    expect_dialog({"There is not enough"}, "OK");

    app.choose_for_selected("Move to", "Card");
    // Vanishes between the question and the answer, so the failure comes from the move itself.
    fs::remove(app.recording("a.wav"));
    app.choose("Yes");
    expect_dialog({"could not be", "\"a.wav\""}, "OK");
    EXPECT_THAT(app.recordings("Card"), IsEmpty());
}

TEST_P(List, ATapOpensTheMenuOfThatRowWhichSendsIt)
{
    const DesktopPrograms programs;
    start_with({"a.wav", "b.wav"});
    // The first row was selected. The tap both selects this one and opens its menu, so `Send`
    // needs no step before it.
    app.tap_on("b.wav");
    app.choose("Send");
    EXPECT_THAT(programs.next_start(),
                ElementsAre("xdg-email", "--attach", app.recording("b.wav")));
}

TEST_P(List, ATapOnAnotherRowCompletesTheRenameOfTheEditedOne)
{
    start_with({"a.wav", "b.wav"});
    app.choose_for_selected("Rename");
    app.type("c");
    // Completes the edit as Enter would, and the new name must go to `a.wav`, not to the row under
    // the tap.
    app.tap_on("b.wav");
    EXPECT_THAT(app.recordings(), ElementsAre("b.wav", "c.wav"));
}

// A new recording sorts before "x.wav", so it takes that file's row.

TEST_P(List, AQuestionIsAboutItsFilesEvenIfARecordingBeginsMeanwhile)
{
    start_with({"x.wav", "y.wav", "z.wav"});
    // The question is open when the recording begins, and is answered while it runs. The selection
    // is on the new recording afterwards, so an answer that went by the selection or the row would
    // hit the wrong file.
    const auto answer_after_a_recording_began = [this] {
        app.start_again("record");
        app.choose("Yes", "Stop");
        EXPECT_THAT(selected(), testing::HasSubstr("\\Note "));
    };

    app.choose_for_selected("Delete");
    answer_after_a_recording_began();
    EXPECT_THAT(app.recordings(), ElementsAre(StartsWith("Note"), "y.wav", "z.wav"));

    // From the new recording down to `y.wav`.
    app.press("down");
    app.choose_for_selected("Move to", "Card");
    answer_after_a_recording_began();
    EXPECT_THAT(app.recordings("Card"), ElementsAre("y.wav"));

    app.choose("Menu", "Delete all");
    answer_after_a_recording_began();
    // The recording that began after the question is the one left, and it has sound in it. The
    // earlier notes, `z.wav` and the file on the card were part of the question and are gone.
    EXPECT_GT(seconds_of(read_sound(app.only_recording())), 0);
    EXPECT_THAT(app.recordings("Card"), IsEmpty());
}

TEST_P(List, NeitherAnOpenRenameNorAnOpenMenuReachesANewRecording)
{
    start_with({"x.wav"});
    app.choose_for_selected("Rename");
    app.type("y");
    app.start_again("record");
    // Would complete the rename to `y.wav` if the field were still open.
    app.press("enter");
    app.choose("Stop");
    EXPECT_THAT(app.recordings(), ElementsAre(StartsWith("Note"), "x.wav"));

    // The new recording is selected after the stop, so one step down leads back to `x.wav`, and
    // Enter opens its menu.
    app.press("down");
    app.press("enter");
    app.start_again("record");
    EXPECT_FALSE(app.try_send({"choose", "Delete"}));
    app.choose("Stop", "Menu");
    app.start_again("record");
    EXPECT_FALSE(app.try_send({"choose", "Delete all"}));
}

} // namespace
