#include "platform/text/unicode.h"
#include "support/file_events.h"
#include "support/quillory.h"

#include <sys/inotify.h>

#include <functional>

namespace {

using namespace test;

const Variables calls_as_wav{{"AutoRecord", "1"}, {"Format", "3"}};

/// The peak of memory of a run of the program in which it takes `steps`.
std::int64_t peak_of(Quillory& app, const std::function<void()>& steps)
{
    app.start();
    steps();
    const std::int64_t peak = app.process().peak_memory();
    app.exit();
    return peak;
}

// Of its cards only the numbers and the names are kept, so that beside the file's text, which is
// read whole, lines that are no property at all take no room: millions of them cost no more than
// any file may, four times its size and 30 MB, though a sanitizer's shadow of the text is counted.
TEST(TextFiles, ACallerIsFoundInAHugeContactsFileAtLittleCost)
{
    Quillory app;
    app.write_settings(calls_as_wav);
    const auto call = [&app] {
        app.send({"call", "in", "+49 30 5550101"});
        app.send({"hangup"});
    };
    const std::int64_t usual = peak_of(app, call);
    const std::string contacts =
        repeated("a\n", 4 << 20) + "BEGIN:VCARD\nN:Müller;Jürgen\nTEL:030 555-0101\nEND:VCARD\n";
    write_file(app.device().path("contacts.vcf"), contacts);

    // The contacts are read beside the window's thread as the program starts, and a call that
    // comes before they are read is named by its number; this one comes once they are.
    FileEvents reads(app.device().path(""), IN_CLOSE_NOWRITE);
    const auto call_once_read = [&] {
        EXPECT_TRUE(eventually([&] { return reads.take("contacts.vcf") > 0; }));
        call();
    };
    EXPECT_LT(peak_of(app, call_once_read) - usual, 4 * std::ssize(contacts) + (30 << 20));
    EXPECT_THAT(app.recordings(),
                testing::ElementsAre(testing::StartsWith("Incoming/+49 30 5550101"),
                                     testing::StartsWith("Incoming/Jürgen Müller")));
}

// A language is read again for every dialog, and a huge one would make each of them wait.
TEST(TextFiles, ALanguageLargerThanAnyIsPassedOverSaidOnceAndLeftAsItIs)
{
    Quillory app;
    const auto choose_twice = [&app](const std::string& language) {
        for (int time = 0; time < 2; ++time) {
            app.choose("Menu", "Language", language);
            ASSERT_TRUE(app.shows("No recordings yet"));
            EXPECT_EQ(app.setting("Language"), "%app_path%/English.lng");
        }
    };
    const std::int64_t usual = peak_of(app, [&] { choose_twice("English"); });
    const auto huge = app.program_file("Huge.lng");
    write_file(huge, "List_empty Huge\n");
    std::filesystem::resize_file(huge, 32 << 20);

    EXPECT_LT(peak_of(app, [&] { choose_twice("Huge"); }) - usual, 1 << 20);
    const std::string said = app.process().output();
    const std::string line =
        "quillory: \\Program Files\\Quillory\\Huge.lng is larger than 1 MB, so "
        "it is not read as a language\n";
    EXPECT_EQ(said.find(line), said.rfind(line)) << said;
    EXPECT_NE(said.find(line), std::string::npos) << said;
    EXPECT_EQ(std::filesystem::file_size(huge), 32 << 20);
}

// A language in the code page that is almost as large as one may be.
TEST(TextFiles, ALanguageWithManyNotesIsShown)
{
    Quillory app;
    std::string language = platform::to_ansi(
        platform::from_utf8(read_file(source_path("assets/languages/Deutsch.txt"))));
    for (int i = 0; language.size() < 1'000'000; ++i)
        language += "Note_" + std::to_string(i) + " Nicht gezeigt\r\n";
    write_file(app.program_file("Notes.lng"), language);

    app.start();
    app.choose("Menu", "Language", "Notes");
    EXPECT_TRUE(app.shows("Noch keine Aufnahmen"));
    EXPECT_EQ(app.setting("Language"), "%app_path%/Notes.lng");
}

} // namespace
