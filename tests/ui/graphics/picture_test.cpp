/*
 * Loads pictures by name from a scratch device, where a picture's file lies inside the archive
 * a.skin or in the folder beside it, and draws them over a background of 'x'. Tests first place
 * files with put_inside and put_beside, then load, since a load works with the files present at
 * that moment. They cover the order of sources, masks and alpha images, the memory budget, limits
 * on reading, and the sharing of bitmaps between pictures.
 */
#include "image_files.h"
#include "support/pixel_art.h"
#include "support/process.h"
#include "support/scratch_device.h"
#include "ui/graphics/picture.h"
#include "ui/skin/skin_limits.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace skinner;
using namespace std::string_literals;
using namespace test;

std::string bmp(const Art& art)
{
    return bmp_file(bitmap_of(art));
}

std::string png(const Art& art)
{
    return png_file(bitmap_of(art));
}

/// Over a background of 'x', with a column of it to the right.
Art drawn(const Picture& picture, Size size)
{
    platform::Bitmap screen = bitmap_of(Art(size.height, std::string(size.width + 1, 'x')));
    Canvas canvas(platform::DeviceContext(screen), screen.bounds());
    picture.draw(canvas, Rect::at({}, size));
    return art_of(screen);
}

class Pictures : public testing::Test {
protected:
    void put_beside(const std::string& name, const std::string& content) const
    {
        write_file(device_.path("skin/" + name), content);
    }

    // The content is written to a file off the device first, then packed under its bare name
    // ("-j") and uncompressed ("-0"). Zip replaces an entry of the same name, which lets a test
    // overwrite an earlier one, but it doesn't create the folder of the archive.
    void put_inside(const std::string& name, const std::string& content) const
    {
        write_file(device_.outside(name), content);
        std::filesystem::create_directories(device_.path("skin"));
        ASSERT_EQ(run({"zip", "-0j", device_.path("skin/a.skin"), device_.outside(name)}).status,
                  0);
    }

    static Picture load(std::u16string_view name, int scale = 1)
    {
        // The budget ends with this call while the returned picture lives on. Each load thus
        // starts with a full budget, whatever the test still holds.
        platform::PixelBudget budget(skin_limits::picture_budget_bytes(), "the test");
        return {u"\\skin\\a.skin", name, true, scale, budget};
    }

    ScratchDevice device_;
};

// Each step adds a source that beats those before it, while the earlier files stay. From first to
// last the order is GIF and BMP inside the archive, then PNG, BMP, GIF and JPEG beside it. A PNG
// inside is passed over. A broken PNG beside the archive gives way to the next source, but a
// broken GIF inside it ends the search.
TEST_F(Pictures, SourcesAreTriedInOrder)
{
    const auto found = [] { return drawn(load(u"p"), {1, 1}).front().front(); };
    const auto gif = [](char grey) {
        // The literals need the "s" suffix, because they hold zero bytes at which a plain C string
        // would end.
        return "GIF89a\1\0\1\0\x80\0\0"s + std::string(6, grey) +
               ",\0\0\0\0\1\0\1\0\0\2\2\x44\1\0;"s;
    };

    put_inside("p.png", png({"z"}));
    EXPECT_FALSE(load(u"p").is_loaded());
    put_beside("p.jpg", read_file(source_path("tests/data/orange.jpg")));
    EXPECT_EQ(load(u"p").size(), (Size{8, 4}));
    put_beside("p.gif", gif('a'));
    EXPECT_EQ(found(), 'a');
    put_beside("p.png", "broken");
    put_beside("p.bmp", bmp({"b"}));
    EXPECT_EQ(found(), 'b');
    put_beside("p.png", png({"c"}));
    EXPECT_EQ(found(), 'c');
    put_inside("p.bmp", bmp({"d"}));
    EXPECT_EQ(found(), 'd');
    put_inside("p.gif", gif('e'));
    EXPECT_EQ(found(), 'e');
    put_inside("p.gif", "broken");
    EXPECT_FALSE(load(u"p").is_loaded());
}

TEST_F(Pictures, OurOwnReaderTakesTwoBitEntries)
{
    // Four pixels share one byte, the leftmost in its highest bits: 0xE4 is 11 10 01 00, which
    // picks entries 3, 2, 1 and 0, hence "dcba". The dashes fill the row up to four bytes.
    put_inside("p.bmp", bmp_file({4, 1}, 2, "aaa-bbb-ccc-ddd-", "\xE4---"));
    EXPECT_EQ(drawn(load(u"p"), {4, 1}), Art{"dcbax"});
}

TEST_F(Pictures, AReadyScaledVariantIsPreferredToEnlarging)
{
    put_beside("p.bmp", bmp({"a#"}));
    put_beside("p_1.bmp", bmp({"#."}));
    put_beside("p_x3.png", png({"bcd", "efg"}));

    Picture enlarged = load(u"p", 2);
    // The size is reported as it was before enlarging, while the slice points below count enlarged
    // pixels, twice as many each way. The mask is enlarged along with the image and hides the
    // right half.
    EXPECT_EQ(enlarged.size(), (Size{2, 1}));
    enlarged.set_inner_end({4, 2});
    enlarged.set_outer_end({4, 2});
    EXPECT_EQ(drawn(enlarged, {4, 2}), (Art{"aaxxx", "aaxxx"}));

    // The variant made for this scale is drawn as it is, and the mask p_1 isn't applied to it.
    EXPECT_EQ(drawn(load(u"p", 3), {3, 2}), (Art{"bcdx", "efgx"}));

    put_beside("wide.png", png({std::string(6000, 'a')}));
    // The limit on width applies to the enlarged image: 6,000 pixels are accepted, 12,000 are not.
    EXPECT_TRUE(load(u"wide").is_loaded());
    EXPECT_FALSE(load(u"wide", 2).is_loaded());
}

TEST_F(Pictures, AMaskWinsOverAnAlphaImageAndDecidesHits)
{
    put_beside("p.bmp", bmp({"a#"}));
    put_beside("p_1.bmp", bmp({"#."}));
    put_beside("p_8.bmp", bmp({".#"}));
    const Picture picture = load(u"p");

    // The mask shows the left pixel and the alpha image the right one, so the results tell which
    // of them was used. The two pixels are stretched over four columns: column 1 falls on the
    // visible 'a', column 2 on the hidden pixel, and column -1 outside the picture.
    EXPECT_FALSE(picture.bitmap()->has_alpha());
    EXPECT_EQ(drawn(picture, {4, 1}), Art{"aaxxx"});
    EXPECT_FALSE(picture.is_transparent_at({1, 0}, {0, 0, 4, 1}));
    EXPECT_TRUE(picture.is_transparent_at({2, 0}, {0, 0, 4, 1}));
    EXPECT_TRUE(picture.is_transparent_at({-1, 0}, {0, 0, 4, 1}));

    put_beside("dot.bmp", bmp({"a"}));
    // A mask pixel of 'g' hides what lies under it, just as '.' does.
    put_beside("dot_1.bmp", bmp({"g"}));
    EXPECT_EQ(drawn(load(u"dot"), {2, 1}), Art{"xxx"});
}

TEST_F(Pictures, AnAlphaImageBlendsEverySliceAndAPngsOwnAlphaDoesNot)
{
    platform::Bitmap image = bitmap_of({"XXX", "XXX", "XXX"});
    // Clears the alpha of one pixel and keeps its colour, so that using the file's own alpha would
    // leave a gap in the top row.
    image.at({1, 0}) &= platform::color_bits;
    put_beside("alone.png", png_file(image));
    const Picture alone = load(u"alone");
    EXPECT_EQ(drawn(alone, {3, 1}), Art{"XXXx"});
    EXPECT_FALSE(alone.is_transparent_at({1, 0}, {0, 0, 3, 3}));

    // '@' is a quarter opaque, and a quarter of the way from 'x' to 'X' lies 'p'.
    put_beside("pair.png", png_file(image));
    put_beside("pair_8.png", png({".@@", "@@@", "@@@"}));
    Picture picture = load(u"pair");
    picture.set_inner_start({1, 1});
    picture.set_inner_end({2, 2});
    EXPECT_EQ(picture.min_size(), (Size{2, 2}));

    // The device context starts at screen column 1 and the canvas admits nothing above row 1. The
    // first drawing is cut off at the right edge of the screen. Of the second, only its lower
    // right corner at (0, 1) is left, the 'p' in column 1 of the second row.
    platform::Bitmap screen = bitmap_of(Art(5, "xxxxxx"));
    Canvas canvas(platform::DeviceContext(screen).within({1, 0, 6, 5}), {0, 1, 9, 9});
    picture.draw(canvas, {1, 1, 7, 4});
    picture.draw(canvas, {-4, -1, 1, 2});
    EXPECT_EQ(art_of(screen), (Art{"xxxxxx", "xpxppp", "xxpppp", "xxpppp", "xxxxxx"}));

    // The pixel with no opacity lets the hit through, while one that is a quarter opaque already
    // takes it.
    EXPECT_TRUE(picture.is_transparent_at({1, 1}, {1, 1, 7, 4}));
    EXPECT_FALSE(picture.is_transparent_at({2, 1}, {1, 1, 7, 4}));
}

// Decoding a PNG holds its scanlines beside its image, about twice what the image holds; once a
// picture is loaded, what it holds is its image, enlarged or not.
TEST_F(Pictures, OfOneBudgetLoadWhileWhatTheyHoldAtOnceFitsIt)
{
    const Art art(20, std::string(30, 'a'));
    // Four bytes for each of 30 x 20 pixels, 2,400 in all.
    const std::size_t image = 4 * 30 * 20;
    for (const char* name : {"p", "q", "r"})
        put_beside(name + ".png"s, png(art));

    const struct {
        int scale;
        std::size_t bytes;
        bool is_loaded;
    } cases[] = {
        {1, 3 * image, true},
        {1, image, false},
        {2, 7 * image, true},
        {2, 4 * image, false},
    };
    // At scale 2 the result holds four images' worth, yet a budget of exactly that fails, since
    // the enlarged image isn't all that is held while loading. The picture of one round is gone
    // before the next, so none gets a shared bitmap for nothing.
    for (const auto& [scale, bytes, is_loaded] : cases) {
        SCOPED_TRACE(testing::Message() << bytes << " bytes at scale " << scale);
        platform::PixelBudget budget(bytes, "the test");
        const Picture picture(u"\\skin\\a.skin", u"p", true, scale, budget);
        EXPECT_EQ(picture.is_loaded(), is_loaded);
        EXPECT_EQ(budget.held(), is_loaded ? image * scale * scale : 0);
    }

    // Three whose decoding takes twice what each keeps, one after another; and what is in use
    // costs nothing.
    platform::PixelBudget budget(5 * image, "the test");
    std::vector<Picture> pictures;
    for (const char16_t* name : {u"p", u"q", u"r", u"p"})
        pictures.emplace_back(u"\\skin\\b.skin", name, true, 1, budget);
    EXPECT_TRUE(std::ranges::all_of(pictures, &Picture::is_loaded));
    EXPECT_EQ(budget.held(), 3 * image);
    put_beside("s.png", png(art));
    // Three images are held now, and the two images' worth that is left is too little for decoding
    // a fourth.
    EXPECT_FALSE(Picture(u"\\skin\\b.skin", u"s", true, 1, budget).is_loaded());
}

/// Counts the bytes that this thread reads from files while it lives, as the system counts them.
class BytesRead {
public:
    // Reading the counter is itself a read, so the count comes out slightly high and suits upper
    // bounds only. Create and query the object on one thread, since the counter belongs to the
    // calling thread.
    BytesRead()
        : before_(so_far())
    {}

    [[nodiscard]] std::int64_t count() const { return so_far() - before_; }

private:
    [[nodiscard]] static std::int64_t so_far()
    {
        const std::string counts = read_file("/proc/thread-self/io");
        const std::string name = "rchar: ";
        return std::stoll(counts.substr(counts.find(name) + name.size()));
    }

    std::int64_t before_;
};

TEST_F(Pictures, AFileFarLargerThanItsPixelsCouldNeedIsNotReadPastItsBeginning)
{
    constexpr std::int64_t mebibyte = 1 << 20;
    // Colours that don't compress, in a file of about a mebibyte more than its beginning.
    std::string noise;
    std::uint32_t seed = 1;
    // 4 * 512 * 600 is 1,228,800 bytes, more than the 1,048,576 of a mebibyte. The unsigned seed
    // wraps around by design, and its top eight bits give the next byte.
    for (int i = 0; i < 4 * 512 * 600; ++i)
        noise += static_cast<char>((seed = seed * 1664525 + 1013904223) >> 24);
    put_beside("noise.png", png_file({.size = {512, 600}, .rows = noise}));
    ASSERT_GT(std::filesystem::file_size(device_.path("skin/noise.png")), mebibyte);
    EXPECT_TRUE(load(u"noise").is_loaded());

    // The one-pixel PNG itself is intact; only the 5 MiB behind it make the file too large. It has
    // to be refused after a short read, with a message, and the BMP used in its place.
    put_beside("p.png", png({"a"}) + std::string(5 * mebibyte, 'x'));
    put_beside("p.bmp", bmp({"b"}));
    testing::internal::CaptureStderr();
    const BytesRead reads;
    const Picture picture = load(u"p");
    EXPECT_LT(reads.count(), 2 * mebibyte);
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::MatchesRegex(".*p\\.png is not loaded: .*\n"));
    EXPECT_EQ(drawn(picture, {1, 1}).front().front(), 'b');
}

TEST_F(Pictures, ABitmapIsSharedForAsLongAsAnyPictureHoldsIt)
{
    Picture missing = load(u"p");
    put_beside("p.png", png({"a"}));
    Picture copy = missing;
    missing.reset();
    // A failed load is shared like a bitmap: the copy still holds the result from before the file
    // existed, so loading the same name again gives that result and doesn't look for the new file.
    EXPECT_EQ(load(u"p").bitmap(), copy.bitmap());
    // Another scale or another skin path is a separate entry, so these two loads do find the file.
    EXPECT_TRUE(load(u"p", 2).is_loaded());
    EXPECT_TRUE(Picture::load(u"\\skin\\b.skin", u"p", false).is_loaded());

    // A picture that failed to load paints nothing but still takes hits, whereas one that was
    // reset lets them through.
    EXPECT_EQ(drawn(copy, {1, 1}), Art{"xx"});
    EXPECT_FALSE(copy.is_transparent_at({}, {0, 0, 1, 1}));
    EXPECT_TRUE(missing.is_transparent_at({}, {0, 0, 1, 1}));

    // With its last holder gone the failed result is dropped, and the next load reads the file.
    copy = {};
    EXPECT_TRUE(load(u"p").is_loaded());
}

} // namespace
