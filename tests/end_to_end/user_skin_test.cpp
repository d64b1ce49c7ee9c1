#include "support/quillory.h"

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

} // namespace
