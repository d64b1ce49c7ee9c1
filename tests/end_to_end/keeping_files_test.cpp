// The files that the program writes over keep what a person put in them, and nothing planted beside
// them makes the program write elsewhere.

#include "support/quillory.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace {

namespace fs = std::filesystem;
using namespace test;
using testing::HasSubstr;
using testing::StartsWith;

// Plants links and hand-written files where the program saves, lets it save, and compares the
// bytes afterwards. plant_link() returns the file behind the link, which must still hold this text
// at the end. Tests of the settings and registry mostly go through start_and_exit(), which changes
// the format so that there is something to save; the others move or record sound. Files have to be
// planted before the program starts.
constexpr std::string_view own_content = "the user's own";

class KeepingFiles : public testing::Test {
protected:
    /// A link at `at` to a file outside the device, which nothing may change.
    fs::path plant_link(const fs::path& at)
    {
        // The counter gives each link a target of its own, victim0, victim1 and so on, so one test
        // can tell them apart.
        const fs::path victim = app.device().outside("victim" + std::to_string(++planted_));
        write_file(victim, own_content);
        // The program hasn't run yet, so the folder may not exist.
        fs::create_directories(at.parent_path());
        fs::create_symlink(victim, at);
        return victim;
    }

    /// Changes a setting and ends, so that the settings and the registry are saved.
    void start_and_exit()
    {
        app.start();
        // This entry is stored as Format "3", which the tests below look for as proof that a save
        // took place.
        app.choose("Menu", "Format", "WAV 8 kHz");
        app.exit();
    }

    Quillory app;
    // Both paths are built from app, so app must stay declared above them.
    const fs::path settings = app.program_file("Settings.xml");
    const fs::path registry = app.device().path("registry.txt");

private:
    int planted_ = 0;
};

TEST_F(KeepingFiles, SavesThroughNoLinkPlantedUnderADraftsName)
{
    const fs::path victims[] = {plant_link(settings.parent_path() / ".draft-00000000000000aa"),
                                plant_link(registry.parent_path() / ".draft-00000000000000bb")};
    start_and_exit();

    for (const fs::path& victim : victims)
        EXPECT_EQ(read_file(victim), own_content);
    // symlink_status() looks at the name itself, so a link left in the place of the settings would
    // show up here, where status() would follow it.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(settings)));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(registry)));
    EXPECT_EQ(app.setting("Format"), "3");
    EXPECT_THAT(read_file(registry), HasSubstr("[HKEY_CURRENT_USER\\Software\\BRELVIK]"));
}

TEST_F(KeepingFiles, AMoveToACardWritesThroughNoPlantedLink)
{
    if (!fs::is_directory("/dev/shm"))
        GTEST_SKIP() << "no second file system";
    // TMPDIR must be set before the folder is made, as it decides where the card lies. On another
    // file system a move can't be a mere rename: the bytes have to be copied, which is when a
    // draft is written.
    const ScopedVariable in_memory("TMPDIR", "/dev/shm");
    const TemporaryFolder card;
    fs::create_directory_symlink(card.path(), app.device().path("Card"));
    const fs::path store = card.path() / "My Documents/My Quillory";
    const fs::path victim = plant_link(store / ".draft-00000000000000aa");
    const Sound sound = noise(8000, 1);
    app.add_recording("a.wav", sound);

    app.start();
    app.choose_for_selected("Move to", "Card", "Yes");
    EXPECT_EQ(read_file(victim), own_content);
    EXPECT_EQ(read_file(store / "a.wav"), wav_file(sound));
    EXPECT_THAT(app.recordings(), testing::IsEmpty());
}

TEST_F(KeepingFiles, ARecordingIsMadeThroughNoLinkPlantedUnderItsName)
{
    // A card from someone else may hold a link under each name that the next seconds give.
    const fs::path store = app.recording("").parent_path();
    fs::create_directories(store);
    const auto now = std::chrono::system_clock::now();
    // Nothing exists at this path, so a file created through one of the links would appear here
    // and give the write away.
    const fs::path nowhere = app.device().outside("nowhere");
    // The links cover 30 seconds from now, so the recording has to begin within that time to meet
    // one.
    for (int second = 0; second < 30; ++second) {
        const std::time_t time =
            std::chrono::system_clock::to_time_t(now + std::chrono::seconds(second));
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%d %b %y %H-%M-%S", std::localtime(&time));
        std::string name = std::string("Note ") + stamp + ".mp3";
        // The whole name is lowered and then the N restored: "Mar" in the stamp becomes "mar" and
        // "Note" keeps its capital.
        std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
        name[0] = 'N';
        fs::create_symlink(nowhere, store / name);
    }

    app.start();
    app.choose("Record");
    app.choose("Stop");
    EXPECT_FALSE(fs::exists(fs::symlink_status(nowhere)));
    // is_regular_file() follows links, so links are excluded by name. The one file counted is the
    // recording, made under a name that no link held.
    const auto made = std::ranges::count_if(fs::directory_iterator(store), [](const auto& entry) {
        return entry.is_regular_file() && !entry.is_symlink();
    });
    EXPECT_EQ(made, 1);
}

// Both names fit the pattern of a draft, but one is a real file and the other a link. The file
// must go, while what the link points to must keep its content.
TEST_F(KeepingFiles, TheDraftsThatAKillLeftGoAtStartAndNothingElse)
{
    const fs::path left = settings.parent_path() / ".draft-0123456789abcdef";
    write_file(left, std::string(1 << 20, 'x'));
    const fs::path victim = plant_link(settings.parent_path() / ".draft-00000000000000aa");
    app.start();
    app.exit();
    EXPECT_FALSE(fs::exists(left));
    EXPECT_EQ(read_file(victim), own_content);
}

TEST_F(KeepingFiles, ARegistryKeepsTheLinesThatTheProgramDoesNotRead)
{
    const std::string by_hand = "; kept by hand\r\n"
                                "[HKEY_CURRENT_USER\\Software\\Other]\r\n"
                                "Mask = 0x1F\r\n"
                                "Name = unquoted text\r\n"
                                "Level = 3 ; behind a number\r\n"
                                "Path = \"\\Temp\" ; behind a text\r\n";
    write_file(registry, by_hand);
    start_and_exit();

    const std::string kept = read_file(registry);
    // The hand-written part must stay byte for byte at the front, line ends and trailing remarks
    // included; the program's own section may come only behind it.
    EXPECT_THAT(kept, StartsWith(by_hand));
    EXPECT_THAT(kept, HasSubstr("[HKEY_CURRENT_USER\\Software\\BRELVIK]"));
}

TEST_F(KeepingFiles, SettingsKeepWhatTheProgramDoesNotRead)
{
    write_file(settings, "<!-- kept by hand -->\n"
                         "<Settings Format=\"1\" Later=\"kept\"><Window Left=\"3\"/></Settings>\n");
    start_and_exit();

    const std::string kept = read_file(settings);
    EXPECT_EQ(app.setting("Format"), "3");
    EXPECT_EQ(app.setting("Later"), "kept");
    EXPECT_THAT(kept, HasSubstr("<!-- kept by hand -->"));
    // Tag and attribute are checked apart, so the spacing between them may change in a save.
    EXPECT_THAT(kept, HasSubstr("<Window"));
    EXPECT_THAT(kept, HasSubstr("Left=\"3\""));
}

// The literal for "façade" is split after \xE7 because a hex escape takes in every hex digit that
// follows, and "ade" are three more.
TEST_F(KeepingFiles, SettingsAndRegistryStayInTheirOwnEncodingFromSaveToSave)
{
    // As a desktop editor saves them: Latin-1 settings, a UTF-16 registry with CR LF.
    const std::string latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                               "<!-- R\xE9glages de Zo\xEB -->\n<Settings Later=\"fa\xE7"
                               "ade\"/>\n";
    std::string utf16 = "\xFF\xFE";
    // In little-endian UTF-16, each ASCII character is its own byte and a zero: "[" becomes 5B 00.
    // The braces append both bytes, where a string literal would end at the zero.
    for (const char c : std::string_view("[HKEY_CURRENT_USER\\Software\\BRELVIK]\r\nLog = 0\r\n"))
        utf16 += {c, '\0'};
    write_file(settings, latin1);
    write_file(registry, utf16);
    start_and_exit();
    // The first save may add the new format; the second has nothing to change and must give the
    // same bytes.
    const std::string once = read_file(settings);
    start_and_exit();

    EXPECT_EQ(read_file(settings), once);
    // Compared up to the end of the last attribute, since the save adds Format behind it and
    // before the closing "/>".
    EXPECT_THAT(once, StartsWith(latin1.substr(0, latin1.find("/>"))));
    EXPECT_EQ(app.setting("Format"), "3");
    EXPECT_EQ(read_file(registry), utf16);
}

TEST_F(KeepingFiles, AFileTooLargeToReadIsLeftAsItIsAndSaidSoOnce)
{
    // Larger than anything that such a file holds, and made sparse.
    constexpr std::uintmax_t size = 40 << 20;
    write_file(registry, "[HKEY_CURRENT_USER\\Software\\BRELVIK]\nLog = 0\n");
    write_file(settings, "<Settings Format=\"1\"/>");
    fs::resize_file(registry, size);
    fs::resize_file(settings, size);
    const std::string registry_before = read_file(registry);
    const std::string settings_before = read_file(settings);

    start_and_exit();
    // A plain comparison inside EXPECT_TRUE keeps 40 MiB of content out of the message when it
    // fails.
    EXPECT_TRUE(read_file(registry) == registry_before);
    EXPECT_TRUE(read_file(settings) == settings_before);
    const std::string output = app.process().output();
    // Each text joins the file's name to the start of the complaint, so other mentions of the file
    // don't count. Two saves' worth of complaints, or one at loading and one at saving, would give
    // 2.
    for (const std::string_view name : {"registry.txt can't", "Settings.xml can't"}) {
        size_t count = 0;
        for (size_t at = output.find(name); at != std::string::npos; at = output.find(name, at + 1))
            ++count;
        EXPECT_EQ(count, 1) << output;
    }
}

} // namespace
