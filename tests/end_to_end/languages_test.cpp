/*
 * Holds the language files against the sources and the running program. One side of the comparison
 * is read from the language files, the other is gathered by running regular expressions over
 * sources and skins, so the first test starts no program. A text asked for in a way that no row of
 * the table matches counts as surplus in the language files, and needs a new row. The second test
 * switches the language and then finds its way by the new captions.
 */
#include "support/quillory.h"

#include <regex>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using Keys = std::set<std::string>;

// A line without a space is a key as a whole, because `find` then gives `npos`. A key that stands
// twice counts once.
Keys keys_of(const fs::path& language)
{
    Keys keys;
    std::istringstream lines(test::read_file(language));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && !line.starts_with("//"))
            keys.insert(line.substr(0, line.find(' ')));
    }
    return keys;
}

/// One way in which the sources below `folder` ask for a text: the key is `prefix` and the group.
struct Request {
    const char* folder;
    const char* pattern;
    const char* prefix = "";
};

// Group 1 of a pattern is what follows the prefix: `{u"never", 0}` asks for
// `Menu_ScreenOff_never`.
constexpr Request requests[] = {
    {"app", R"re((?:text|text_about|translate|ask)\(u"(?!Portal)(\w*[^_"])")re"},
    {"app", R"re((?:caption|failure) = u"(\w+)")re"},
    {"app", R"re(u"((?:Sorry|Confirm|Boost)_\w+)")re"},
    {"app", R"re(u"(\w+)", u":\)")re"},
    {"app", R"re((?:menu_entry|add)\(u"(\w+)"\))re", "Menu_"},
    {"app", R"re(\{u"((?:MP3|WAV)_\w+)")re", "Menu_"},
    {"app", R"re(\{u"(never|\d+\w+)", \d+\})re", "Menu_ScreenOff_"},
    {"app", R"re(u"(_LOGO_\w+)")re", "Quillory"},
    {"ui/controls/edit", R"re(u"(menu\w+)")re"},
    {"assets/skins", R"re(Text="(?!Quillory")(\w+)")re"},
};

Keys keys_asked_for(const Request& request)
{
    Keys keys;
    const std::regex pattern(request.pattern);
    for (const auto& file : fs::recursive_directory_iterator(test::source_path(request.folder))) {
        const std::string source = file.is_regular_file() ? test::read_file(file) : "";
        for (std::sregex_iterator match(source.begin(), source.end(), pattern), end; match != end;
             ++match)
            keys.insert(request.prefix + match->str(1));
    }
    return keys;
}

TEST(Languages, EachHasJustTheKeysThatAreAskedFor)
{
    Keys asked_for;
    for (const Request& request : requests)
        asked_for.merge(keys_asked_for(request));

    // The sets must be equal, so a missing key fails as much as one that nothing asks for.
    for (const auto& language : fs::directory_iterator(test::source_path("assets/languages")))
        EXPECT_THAT(keys_of(language), testing::ContainerEq(asked_for)) << language;
}

TEST(Languages, AChangeReachesEveryFormAndKeepsWhatTheIndicatorsSay)
{
    test::Quillory app;
    app.write_settings({{"VasLevel", "0.1"}, {"Boost", "1"}});
    app.start();
    app.choose("Menu", "Language", "Deutsch");
    EXPECT_TRUE(app.shows("Noch keine Aufnahmen"));

    app.choose("Aufnehmen");
    EXPECT_TRUE(app.shows("Sprachaktivierung an"));
    EXPECT_TRUE(app.shows("Verstärkung ×2"));
    app.choose("Stopp", "Menü", "Alle löschen", "Ja");
    EXPECT_TRUE(app.shows("Noch keine Aufnahmen"));
}

} // namespace
