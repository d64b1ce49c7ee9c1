/*
 * Opens the About dialog on both editions and checks its links, its texts and its logo. The links
 * are followed from the keyboard, and DesktopPrograms hands back the command line that each one
 * leads to. The other tests delete files from the program folder while the program runs, to show
 * which of them the dialog still needs.
 */
#include "support/desktop_programs.h"
#include "support/quillory.h"

namespace {

using testing::ElementsAre;

using About = test::OnBothEditions;
INSTANTIATE_TEST_SUITE_P(, About, test::both_editions, test::model_name);

TEST_P(About, OpensItsLinksAndStaysUntilOk)
{
    const test::DesktopPrograms desktop;
    app.start();
    app.choose("Menu", "About");
    EXPECT_TRUE(app.shows("BRELVIK Quillory v1.2"));

    app.press("enter");
    EXPECT_THAT(desktop.next_start(), ElementsAre("xdg-open", "https://example.org/quillory"));
    app.press("down");
    app.press("enter");
    EXPECT_THAT(desktop.next_start(), ElementsAre("xdg-open", "https://example.org/brelvik"));

    app.choose("OK");
    app.exit();
}

// A dialog takes the language as the program has it, and doesn't read it again.
TEST_P(About, SpeaksTheLanguageThatIsLoaded)
{
    const test::DesktopPrograms desktop;
    app.start();
    std::filesystem::remove(app.program_file("English.lng"));
    app.choose("Menu", "About");
    app.press("enter");
    EXPECT_THAT(desktop.next_start(), ElementsAre("xdg-open", "https://example.org/quillory"));
    app.choose("OK");
    app.exit();
}

TEST_P(About, ShowsTheLargestLogoThatFits)
{
    const auto about_screen = [&] {
        app.choose("Menu", "About");
        // Taken while the dialog is open. It is closed again before returning, so the next call
        // opens a new one after a file has been removed.
        test::Screenshot screen = app.screen();
        app.choose("OK");
        return screen;
    };
    app.start();
    const test::Screenshot with_both = about_screen();
    std::filesystem::remove(app.program_file("fun/logo_medium.png"));
    const test::Screenshot with_small_only = about_screen();

    // Where the medium logo doesn't fit, its removal changes nothing and both screenshots are
    // equal. Elsewhere they must differ.
    const bool medium_is_too_large = is_smartphone();
    EXPECT_EQ(with_both == with_small_only, medium_is_too_large);
    EXPECT_TRUE(with_small_only.shows("Quillory on the web"));

    std::filesystem::remove(app.program_file("portal.txt"));
    const test::Screenshot without_portal = about_screen();
    EXPECT_FALSE(without_portal.shows("Quillory on the web"));
    EXPECT_TRUE(without_portal.shows("BRELVIK on the web"));
}

} // namespace
