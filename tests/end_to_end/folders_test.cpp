#include "support/quillory.h"

namespace {

namespace fs = std::filesystem;
using namespace test;
using testing::EndsWith;

/// The times that the program has looked for storage cards.
size_t looks_at_the_cards(const Quillory& app)
{
    const std::string log = app.log();
    size_t count = 0;
    for (size_t at = log.find("find_drives:"); at != std::string::npos;
         at = log.find("find_drives:", at + 1))
        ++count;
    return count;
}

TEST(Folders, LinksBackInACallFolderShowEachRecordingOnce)
{
    Quillory app;
    app.add_recording("Incoming/call.wav");
    app.add_recording("z.wav");
    // Each level of the walk would branch in two, as far as links can be followed.
    fs::create_directory_symlink(".", app.recording("Incoming/Incoming"));
    fs::create_directory_symlink(".", app.recording("Incoming/Outgoing"));
    app.start();

    app.press("down");
    app.choose("Menu", "Arrange", "Refresh");
    EXPECT_THAT(app.setting("SelectedPath"), EndsWith("\\z.wav"));
}

TEST(Folders, ThousandsOfCardsAreLookedForOnlyWhenTheTopChanges)
{
    Quillory app;
    constexpr int cards = 2000;
    for (int i = 0; i < cards; ++i)
        fs::create_directory(app.device().path("Card " + std::to_string(i)));
    app.start();

    // A change is trusted to be seen only once the file system's clock has moved on from it.
    Quillory::await("the cards to be kept", [&] {
        const size_t before = looks_at_the_cards(app);
        app.choose("Menu");
        app.press("escape");
        return looks_at_the_cards(app) == before;
    });

    // The soft keys change at each of these. Record looks once more, for the card it records to
    // may have gone without a trace at the top.
    constexpr int recordings = 3;
    const size_t before = looks_at_the_cards(app);
    for (int i = 0; i < recordings; ++i)
        app.choose("Record", "Stop", "Menu", "Save to", "Card " + std::to_string(i));
    EXPECT_EQ(looks_at_the_cards(app) - before, recordings);

    fs::create_directory(app.device().path("New Card"));
    app.choose("Menu", "Save to", "New Card", "Record", "Stop");
    EXPECT_EQ(app.recordings("New Card").size(), 1U);
}

TEST(Folders, ACardWhoseLinkLeadsNowhereGoesAtARefresh)
{
    Quillory app;
    fs::create_directories(app.device().outside("stick"));
    fs::create_directory_symlink(app.device().outside("stick"), app.device().path("Stick"));
    app.start();
    app.choose("Menu", "Save to");
    EXPECT_TRUE(app.shows("Stick"));
    app.press("escape", 2);

    fs::remove(app.device().outside("stick"));
    app.choose("Menu", "Arrange", "Refresh", "Menu", "Save to");
    EXPECT_FALSE(app.shows("Stick"));
    app.press("escape", 2);
}

} // namespace
