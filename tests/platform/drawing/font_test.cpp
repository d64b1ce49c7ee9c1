#include "platform/drawing/font.h"
#include "platform/drawing/font_library.h"
#include "support/host.h"
#include "support/pixel_art.h"
#include "support/process.h"
#include "support/scratch_device.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/stat.h>

#include <functional>
#include <set>

namespace {

using namespace platform;
using namespace test;

Bitmap drawn(std::u16string_view text, const LogicalFont& font = {})
{
    Bitmap bitmap({80, 30});
    Font(font).draw(DeviceContext(bitmap), {}, text, white);
    return bitmap;
}

TEST(PlatformFont, TextIsAntiAliasedAndFillsItsExtent)
{
    const Bitmap bitmap = drawn(u"Hgy H", {.height = 20});
    const Size extent = Font({.height = 20}).text_extent(u"Hgy H");

    const Rect ink = ink_of(bitmap);
    EXPECT_EQ(ink.intersected(Rect::at({}, extent)), ink);
    EXPECT_NEAR(ink.right, extent.width, 2);
    EXPECT_NEAR(ink.bottom, extent.height, 2);

    const std::set<Pixel> shades(bitmap.pixels().begin(), bitmap.pixels().end());
    EXPECT_GT(shades.size(), 10U);
    EXPECT_TRUE(shades.contains(white.pixel()));
}

TEST(PlatformFont, EveryStyleLooksDifferentAndTheDefaultFaceIsNarrow)
{
    const LogicalFont styles[] = {
        {}, {.bold = true}, {.italic = true}, {.underline = true}, {.face = u"DejaVu Serif"}};
    std::set<Art> looks;
    for (const LogicalFont& style : styles)
        looks.insert(art_of(drawn(u"Record", style)));
    EXPECT_EQ(looks.size(), std::size(styles));

    EXPECT_LT(Font().text_extent(u"Recording").width,
              Font({.face = u"DejaVu Sans"}).text_extent(u"Recording").width);
}

TEST(PlatformFont, AnotherFaceSuppliesAMissingCharacter)
{
    // The monospaced face has no Hebrew, and no face has the last code point.
    const LogicalFont mono{.face = u"DejaVu Sans Mono"};
    const Bitmap box = drawn(u"\U0010FFFF", mono);
    EXPECT_FALSE(ink_of(box).is_empty());
    EXPECT_FALSE(ink_of(drawn(u"\u05D0", mono)).is_empty());
    EXPECT_NE(drawn(u"\u05D0", mono), box);
}

/// What the program has allocated and not freed, as the allocator counts it.
std::int64_t bytes_in_use()
{
    const struct mallinfo2 counts = mallinfo2();
    return static_cast<std::int64_t>(counts.uordblks + counts.hblkhd);
}

/// Beyond the first plane, each in two units.
std::u16string characters(char32_t first, int count)
{
    std::u16string text;
    for (char32_t character = first; character < first + count; ++character) {
        const char32_t offset = character - 0x10000;
        text += {static_cast<char16_t>(0xD800 + (offset >> 10)),
                 static_cast<char16_t>(0xDC00 + (offset & 0x3FF))};
    }
    return text;
}

/// The font library says on standard output when it searches, if it is asked before it starts; the
/// programs that later tests start are not asked.
struct SearchesSaid {
    SearchesSaid() { setenv("FC_DEBUG", "1", 1); }
    ~SearchesSaid() { unsetenv("FC_DEBUG"); }
    SearchesSaid(const SearchesSaid&) = delete;
    SearchesSaid& operator=(const SearchesSaid&) = delete;
};

TEST(PlatformFont, SearchesOnlyForCharactersThatSomeFaceHasAndKeepsAFewThousandGlyphs)
{
    const SearchesSaid searches_are_said;
    const Font font({.face = u"DejaVu Sans Mono"});
    const auto searches = [](const std::function<void()>& work) {
        testing::internal::CaptureStdout();
        work();
        const std::string said = testing::internal::GetCapturedStdout();
        int count = 0;
        for (std::size_t at = said.find("Match Pattern"); at != std::string::npos;
             at = said.find("Match Pattern", at + 1))
            ++count;
        return count;
    };

    // No face has a character of the planes that are not yet assigned, and all show as one box.
    constexpr char32_t unassigned = 0x40000;
    const std::u16string missing = characters(unassigned, 2000);
    const int box = font.text_extent(characters(unassigned, 1)).width;
    EXPECT_EQ(searches([&] { EXPECT_EQ(font.text_extent(missing).width, 2000 * box); }), 0);

    // One search finds a face for the Hebrew letters, unless an earlier test found it already,
    // and the face is at hand for the next.
    EXPECT_LE(searches([&] { EXPECT_NE(art_of(drawn(u"\u05D0\u05D1")), art_of(drawn(u"xx"))); }),
              1);
    EXPECT_EQ(searches([&] { EXPECT_NE(art_of(drawn(u"\u05D2")), art_of(drawn(u"x"))); }), 0);

    // One glyph of each would hold some 50 MB, and one box for each some 15.
    const std::int64_t before = bytes_in_use();
    static_cast<void>(font.text_extent(characters(unassigned, 262'144)));
    EXPECT_LT(bytes_in_use() - before, 4 << 20);
}

TEST(PlatformFont, DrawTextAlignsWithinItsBoxAndClipsToIt)
{
    const Font font;
    const Rect box = Rect::at({5, 3}, font.text_extent(u"Hi")).inset(-5, -3).moved({7, 2});
    const auto ink = [&](std::u16string_view text, HAlignment horizontal, VAlignment vertical) {
        Bitmap bitmap({80, 30});
        DrawText(DeviceContext(bitmap), font, white, text, box, horizontal, vertical);
        return ink_of(bitmap);
    };

    const Rect at_origin = ink_of(drawn(u"Hi"));
    EXPECT_EQ(ink(u"Hi", HAlignment::Left, VAlignment::Bottom), at_origin.moved({7, 8}));
    EXPECT_EQ(ink(u"Hi", HAlignment::Center, VAlignment::Center), at_origin.moved({12, 5}));
    EXPECT_EQ(ink(u"Hi", HAlignment::Right, VAlignment::Top), at_origin.moved({17, 2}));

    const Rect clipped = ink(u"________________", HAlignment::Center, VAlignment::Center);
    EXPECT_EQ(clipped.left, box.left);
    EXPECT_EQ(clipped.right, box.right);
}

TEST(PlatformFont, EllipsisKeepsTheLongestBeginningThatIsNarrowerThanTheBox)
{
    const Font font;
    const auto width = [&](std::u16string_view text) { return font.text_extent(text).width; };

    EXPECT_EQ(with_ellipsis(font, u"abcdef", width(u"abcdef") + 1), u"abcdef");
    EXPECT_TRUE(with_ellipsis(font, u"abcdef", width(u"abcdef")).ends_with(u"…"));
    EXPECT_EQ(with_ellipsis(font, u"abcdef", width(u"abc…") + 1), u"abc…");
    EXPECT_EQ(with_ellipsis(font, u"abcdef", width(u"abc…")), u"ab…");
    EXPECT_EQ(with_ellipsis(font, u"abcdef", 0), u"…");
    EXPECT_EQ(with_ellipsis(font, u"", 0), u"");
    EXPECT_EQ(with_ellipsis(font, u"a\U0001F600bcdef", width(u"a\U0001F600…")), u"a…");
}

TEST(PlatformFont, APipeUnderAFontsNameIsRefusedWithoutWaitingForIt)
{
    namespace fs = std::filesystem;
    const ScratchDevice device;
    const fs::path fonts = device.outside("fonts");
    fs::create_directories(fonts);
    const auto real = run({"fc-match", "-f", "%{file}", "DejaVu Sans Condensed"}).output;
    fs::copy_file(real, fonts / "face.ttf");
    write_file(device.outside("fonts.conf"),
               "<fontconfig><dir>" + fonts.string() + "</dir><cachedir>" +
                   device.outside("cache").string() + "</cachedir></fontconfig>");
    ASSERT_EQ(setenv("FONTCONFIG_FILE", device.outside("fonts.conf").c_str(), 1), 0);
    EXPECT_NE(FontLibrary().match({}), nullptr);

    // The folder's listing is kept while the folder seems unchanged, so the name still leads to
    // what is there now.
    struct stat folder {};
    ASSERT_EQ(stat(fonts.c_str(), &folder), 0);
    fs::remove(fonts / "face.ttf");
    ASSERT_EQ(mkfifo((fonts / "face.ttf").c_str(), 0600), 0);
    const timespec times[] = {folder.st_atim, folder.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, fonts.c_str(), times, 0), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(FontLibrary().match({}), nullptr);
    unsetenv("FONTCONFIG_FILE");
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::HasSubstr((fonts / "face.ttf").string() + " is no regular file"));
}

} // namespace
