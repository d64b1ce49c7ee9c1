#include "support/quillory.h"

#include <filesystem>

namespace {

using namespace test;

std::string little_endian(std::u16string_view units)
{
    std::string bytes;
    for (const char16_t unit : units)
        bytes += {static_cast<char>(unit), static_cast<char>(unit >> 8)};
    return bytes;
}

/// A skin for this version and both editions, whose header counts `pictures` and `fonts`, and
/// which holds `strings` empty strings where they are to be found.
std::string skin_file(std::uint32_t pictures, std::uint32_t fonts, std::size_t strings)
{
    constexpr std::uint32_t header_size = 540;
    std::string image(header_size, '\0');
    image.replace(0, 8, little_endian(u"\u0421\u043A\u0438\u043D"));
    image.replace(8, 26, little_endian(u"Quillory_1.01"));
    const std::u16string counts{static_cast<char16_t>(pictures),
                                static_cast<char16_t>(pictures >> 16),
                                static_cast<char16_t>(fonts),
                                static_cast<char16_t>(fonts >> 16),
                                header_size,
                                0};
    image.replace(80, 12, little_endian(counts));
    image.replace(476, 4, little_endian(u"PS"));
    return image + std::string(2 * strings, '\0');
}

// Whether it claims more than it holds or holds more than a skin may have, the program takes it
// for no skin without making room for what it counts.
TEST(UserSkin, ThatCountsMoreThanASkinMayHoldIsPassedOverForTheDefaultOne)
{
    constexpr std::uint32_t strings = 8 << 20;
    Quillory app;
    app.start();
    const std::int64_t usual = app.process().peak_memory();
    app.exit();

    for (const auto& [pictures, fonts] : {std::pair{0xFFFFFFFFU, 0U}, {0U, strings}}) {
        SCOPED_TRACE(testing::Message() << pictures << " pictures and " << fonts << " fonts");
        const std::string skin = skin_file(pictures, fonts, strings);
        write_file(app.program_file("skins/alternative/alternative.skin"), skin);
        app.start();
        EXPECT_TRUE(app.shows("My Quillory"));
        EXPECT_FALSE(app.shows("Warning"));
        // The file is read whole, and a sanitizer may shadow that several times over. A string
        // made for every two bytes would cost more than sixteen times the file.
        EXPECT_LT(app.process().peak_memory() - usual, 8 * std::ssize(skin));
        app.exit();
    }
}

void put32(std::string& bytes, std::uint32_t number)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>(number >> shift);
}

/// A copy of `skin` with `count` more variants of the main form, each too large to be chosen.
std::string with_more_forms(std::string skin, std::uint32_t count)
{
    constexpr std::size_t forms_field = 72;
    constexpr std::uint32_t node_size = 68 + 6; // with a "Size" for its table of points
    const std::size_t size_name = skin.find(little_endian(std::u16string(u"Size\0", 5)));
    const auto name = static_cast<std::uint32_t>(skin.size());
    skin += little_endian(std::u16string(u"FormMainExtra\0", 14));
    const auto first = static_cast<std::uint32_t>(skin.size());
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t node = first + i * node_size;
        const std::uint32_t old_root = skin[forms_field] | skin[forms_field + 1] << 8;
        put32(skin, i == 0 ? old_root : 0);
        put32(skin, i + 1 < count ? node + node_size : 0);
        put32(skin, name);
        for (const std::uint32_t table : {0U, 0U, node + 68, node + 74, 0U, 0U, 0U, 0U, 0U, 0U, 0U,
                                          0U, 0U, 0U}) // and no controls
            put32(skin, table);
        skin += little_endian(std::u16string{static_cast<char16_t>(size_name), 9999, 9999});
    }
    skin.replace(forms_field, 4, std::string(4, '\0'));
    std::string root;
    put32(root, first);
    return skin.replace(forms_field, 4, root);
}

/// The default skin, and a variant of the form that its list shows while it is empty, which holds
/// two panels, each of them two more, and so on, 24 deep.
std::string with_nested_panels(Quillory& app)
{
    std::string source = R"(<skin tag="Quillory_1.01" devices="PS"><include file=")" +
                         test::source_path("assets/skins/default.xml").string() + R"("/>
        <form name="NoRecordingsMore" Size="161, 93">
          <control name="a" class="Auto.Panel" FormTemplate="Leaf01"/>
          <control name="b" class="Auto.Panel" FormTemplate="Leaf01"/>
        </form>)";
    const auto number = [](int level) {
        return std::string(level < 10 ? "0" : "") + std::to_string(level);
    };
    for (int level = 1; level <= 24; ++level) {
        source += "<form name='Bomb" + number(level) + "' Size='1, 1'>";
        for (const char* panel : {"a", "b"})
            source += "<control name='" + std::string(panel) +
                      "' class='Auto.Panel' FormTemplate='Leaf" + number(level + 1) + "'/>";
        source += "</form><form name='Leaf" + number(level) + "'/>";
    }
    write_file(app.device().outside("nested.xml"), source + "<form name='Leaf25'/></skin>");
    const std::string compiled = app.device().outside("nested.skin");
    const Outcome outcome =
        run({build_path("quillory-skin"), app.device().outside("nested.xml"), compiled});
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    // The compiler refuses such a skin. It takes one whose panels show empty forms, and their
    // names become those of the full ones, which are larger and so chosen.
    std::string skin = read_file(compiled);
    const std::string empty = little_endian(u"Leaf");
    for (auto at = skin.find(empty); at != std::string::npos; at = skin.find(empty, at))
        skin.replace(at, empty.size(), little_endian(u"Bomb"));
    return skin;
}

// What the program would make for either, 27 KB with nested panels or 7 MB with 100,000 forms,
// would cost it gigabytes or seconds.
TEST(UserSkin, WithMoreFormsOrControlsThanASkinMayHaveIsPassedOverForTheDefaultOne)
{
    Quillory app;
    app.start();
    const std::int64_t usual = app.process().peak_memory();
    app.exit();

    const std::string default_skin = read_file(app.program_file("skins/default/default.skin"));
    for (const std::string& skin :
         {with_nested_panels(app), with_more_forms(default_skin, 100'000)}) {
        SCOPED_TRACE(testing::Message() << skin.size() << " bytes");
        const auto folder = app.program_file("skins/alternative");
        write_file(folder / "alternative.skin", skin);
        for (const char* picture : {"parts.png", "parts_8.png", "parts_x2.png", "parts_x2_8.png"})
            std::filesystem::copy_file(app.program_file("skins/default") / picture,
                                       folder / picture,
                                       std::filesystem::copy_options::overwrite_existing);
        app.start();
        EXPECT_TRUE(app.shows("My Quillory"));
        EXPECT_FALSE(app.shows("Warning"));
        // Four times the file, and room for what a start after the first one, or a sanitizer,
        // takes beyond the first.
        EXPECT_LT(app.process().peak_memory() - usual, 4 * std::ssize(skin) + (30 << 20));
        app.exit();
    }
}

} // namespace
