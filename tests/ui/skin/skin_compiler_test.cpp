/*
 * Feeds skin sources to the skin compiler, as strings, as files or through the command-line
 * program, and checks what comes out. Faulty sources are judged by the text of the mistakes, where
 * an empty string means success. Sound ones are judged, where the content matters, by loading the
 * compiled image into Properties and reading values back. Many tests probe a limit from both
 * sides, with the largest input that passes and the next one that fails. Those that touch files
 * work under a ScratchDevice, where outside() gives paths for sources and pictures, and path()
 * gives paths that Properties can open on the emulated device.
 */
#include "graphics/image_files.h"
#include "skin_compiler/skin_compiler.h"
#include "skin_compiler/source.h"
#include "support/handheld.h"
#include "support/process.h"
#include "ui/graphics/canvas.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <random>

namespace skinner {
namespace {

using testing::HasSubstr;

TEST(SkinCompiler, AVariantInheritsAndRecalculates)
{
    test::Handheld handheld;
    // Values are kept as expressions, not results, so a variant that changes one value changes
    // whatever is built on it. Narrow only sets width to 100 and restates z, yet the Size and Text
    // that z takes from above must follow the new width.
    const Properties& skin = handheld.load_skin(R"(
        <values width="200" gap="1 + 2" corner="$gap, -$gap" ink="#0a10Ff"/>
        <style name="Plain" class="Auto.Frame" Text="plain" ZOrder="1" Focus="red"/>
        <style name="Loud" Text="Größe $$$width" Normal.color="$ink"/>
        <form name="Wide">
          <control name="z" like="Plain Loud" Position="$corner" Size="($width - 2 * $gap) / 4, 7"/>
          <control name="a" class="Auto.Button"/>
        </form>
        <form name="Narrow" like="Wide">
          <values width="100"/>
          <control name="z" ZOrder="-100000" Focus=""/>
        </form>)");

    EXPECT_EQ(skin.get_scaled_point(u"Wide", u"z", u"Position", {}), (Point{3, -3}));
    // (200 - 2 * 3) / 4 is 48.5, and the fraction is dropped.
    EXPECT_EQ(skin.get_scaled_point(u"Wide", u"z", u"Size", {}), (Point{48, 7}));
    EXPECT_EQ(skin.get_int(u"Wide", u"z", u"ZOrder", 0), 1);
    EXPECT_TRUE(skin.get_picture(u"Wide", u"z", u"Focus", {}).is_loaded());

    // The same expression with Narrow's width: (100 - 2 * 3) / 4 is 23.5, which gives 23.
    EXPECT_EQ(skin.get_scaled_point(u"Narrow", u"z", u"Size", {}), (Point{23, 7}));
    // An integer property may lie outside the range from -32768 to 32767 that a size must keep to.
    EXPECT_EQ(skin.get_int(u"Narrow", u"z", u"ZOrder", 0), -100000);
    // An empty attribute in the variant removes the inherited picture instead of leaving it in
    // force.
    EXPECT_FALSE(skin.get_picture(u"Narrow", u"z", u"Focus", {}).is_loaded());
    // Loud comes after Plain in the like list, so its Text wins. In "$$$width" the first two signs
    // make one literal dollar sign and the rest is replaced by the value, hence "$100".
    EXPECT_EQ(skin.get_string(u"Narrow", u"z", u"Text", {}), u"Größe $100");
    EXPECT_EQ(skin.get_color(u"Narrow", u"z", u"Normal", {}), Color::rgb(0x0A10FF));
    // Naming z again in Narrow alters the inherited control and adds no second one.
    EXPECT_EQ(skin.auto_control_count(u"Narrow"), 2);
    // Controls keep the order in which Wide lists them, z before a, and are not sorted by name.
    EXPECT_EQ(skin.auto_control(u"Narrow", 0).id, u"z");
    EXPECT_EQ(skin.auto_control(u"Narrow", 1).class_name, u"Auto.Button");
}

TEST(SkinCompiler, ReportsAMistakeWithItsLine)
{
    const std::pair<std::string, std::string> cases[] = {
        {"<kind name='K'\n Postion='1, 2'/>", "Postion is no known property"},
        {"<kind name='K'\n Size='1'/>", "\"1\" is not 2 numbers"},
        {"<kind name='K'\n Size='1, 32768'/>", "from -32768 to 32767"},
        {"<kind name='K'\n Min='1 / 0'/>", "is not a number"},
        {"<kind name='K'\n Min='2 px'/>", "is not a number"},
        {"<kind name='K'\n Min='$gap'/>", "$gap has no value"},
        {"<kind name='K' Min='$a'/>\n<values a='$a + $a'/>", "$a depends on itself"},
        {"<kind name='K'\n Normal.color='red'/>", "is not a colour"},
        {"<kind name='K'\n Normal.font='9 Tahoma'/>", "is not a font"},
        {"<kind name='K'\n AnchorX='center'/>", "is not one of MIN_SIDE"},
        {"<kind name='K'\n Focus='ring'/>", "is not a picture"},
        {"<kind name='K'\n KindMin='Up'/>", "is not a kind"},
        {"<kind name='K'\n FormTemplate='F'/>", "is not a form"},
        {"<kind name='K'\n like='K'/>", "nothing above is named K"},
        {"<kind name='K' Min='1'\n Min='2'/>", "Min is given twice"},
        {"<kind name='K'/>\n<kind name='K'/>", "K is defined twice"},
        {"<kind name='K'>\n<control name='a'/></kind>", "<control> doesn't belong in <kind>"},
        {"<form name='F'>\n<control/></form>", "<control> needs a name"},
        {"<form name='F'>\n<control name='a' class='Button'/></form>", "is not one of Auto."},
        {"<form name='F'>\n</kind>", "mismatch"},
        {"<kind name='K' Focus='p'/>\n<picture name='p' size='4, 4' border='2, 0, 3, 0'/>",
         "the border is larger"},
        {"\n<include file='nowhere.xml'/>", "can't read nowhere.xml"},
        {"<kind name='K' Text='two\nlines' Postion='1, 2'/>", "Postion is no known property"},
    };
    for (const auto& [content, problem] : cases) {
        // The second argument is the name that messages carry; nothing is read from a file of that
        // name.
        const auto skin = skin_compiler::compile("<skin>\n" + content + "</skin>", "a.xml");
        EXPECT_THAT(skin.mistakes, AllOf(testing::StartsWith("a.xml:3: "), HasSubstr(problem)));
        // A source with a mistake yields no image at all, not a partial one.
        EXPECT_EQ(skin.image, "");
    }
}

TEST(SkinCompiler, RefusesWhatTheFormatHasNoRoomFor)
{
    // A skin holds `each` as often as `most` allows, with "#" standing for the count so far.
    const struct {
        std::string before;
        std::string each;
        std::string after;
        // The largest count that still compiles, which need not be the number of things limited:
        // with two automatic controls in each form, 2048 forms reach 4096 controls. In the row for
        // like, the style weighs 2 (itself and its name) and the kind 3 (itself, name and like),
        // which is why 5 is taken off.
        int most;
        std::string problem;
    } limits[] = {
        {"<skin tag='", "x", "'/>", 31, "tag is too long"},
        {"<skin><kind name='", "x", "'/></skin>", 1024, "the name is too long"},
        {"<skin><form name='F' Devices='", "S", "'/></skin>", 1024, "Devices is too long"},
        {"<skin>", "<screen size='1, 1'/>", "</skin>", 32, "no more screens"},
        {"<skin>", "<picture size='1, 1' name='p#'/><kind name='p#' Focus='p#'/>", "</skin>", 256,
         "no more image files"},
        {"<skin><kind name='K' ", "f#.font='# 0 0 0 A' ", "/></skin>", 256, "no more fonts"},
        {"<skin>", "<form name='f#'/>", "</skin>", 4096, "no more forms"},
        {"<skin>",
         "<form name='f#'><control name='a' class='Auto.Frame'/><control name='b' "
         "class='Auto.Frame'/></form>",
         "</skin>", 2048, "no more automatic controls"},
        {"<skin><form name='F'>", "<control name='c#' class='Auto.Frame'/>", "</form></skin>", 256,
         "the form makes more than 256 controls"},
        {"<skin><screen size='240, 320'/><form name='F'>",
         "<control name='c#' class='Auto.Frame' Size='240, 320'/>", "</form></skin>", 8,
         "cover more than 8 screens"},
        {"<skin><form name='F'>", "<control name='c#' class='Auto.Frame' Size='960, 1280'/>",
         "</form></skin>", 8, "cover more than 8 screens"},
        // The style and the kind, each with its attributes, and a copy of the style for each name.
        {"<skin><style name='S'/><kind name='K' like='", "S ", "'/></skin>",
         static_cast<int>(skin_compiler::max_weight) - 5,
         "the skin makes more than 65536 elements"},
        // Each text that a value makes costs its length and one for the name.
        {"<skin><values v='" + std::string(1023, 'v') + "'/>", "<kind name='K#' Text='$v'/>",
         "</skin>", 1024, "the values make more than 1048576 bytes"},
    };
    for (const auto& limit : limits) {
        // Only the repeated part is numbered; the texts before and after it are used as they
        // stand.
        const auto mistakes_with = [&](int count) {
            std::string skin = limit.before;
            for (int i = 0; i < count; ++i) {
                std::string one = limit.each;
                // The search starts again at the front after each replacement and ends because
                // digits contain no "#". For i = 7, each "p#" in the picture row becomes "p7", so
                // the kind refers to its own picture and no name is defined twice.
                for (auto at = one.find('#'); at != std::string::npos; at = one.find('#'))
                    one.replace(at, 1, std::to_string(i));
                skin += one;
            }
            return skin_compiler::compile(skin + limit.after).mistakes;
        };
        // The exact limit must pass, or the check would be off by one. For the values, 1024 texts
        // of 1023 + 1 bytes make exactly 1048576.
        EXPECT_EQ(mistakes_with(limit.most), "") << limit.problem;
        EXPECT_THAT(mistakes_with(limit.most + 1), HasSubstr(limit.problem));
    }

    // At two bytes a character this text takes 66000 bytes, more than the 65536 in 64 KB, though
    // it has fewer than 65536 characters.
    const std::string long_text(33000, 'x');
    EXPECT_THAT(
        skin_compiler::compile("<skin><kind name='K' Text='" + long_text + "'/></skin>").mistakes,
        HasSubstr("64 KB"));
}

TEST(SkinCompiler, ReadsNoIncludeTwiceOnItsWay)
{
    const test::ScratchDevice device;
    // Rewrites a.xml with the given number of includes of one small file, so the number of
    // includes is tested and not their size.
    const auto compile = [&](int includes) {
        std::string skin = "<skin>";
        for (int i = 0; i < includes; ++i)
            skin += "<include file='values.xml'/>";
        test::write_file(device.outside("src/a.xml"), skin + "</skin>");
        return skin_compiler::compile_file(device.outside("src/a.xml")).mistakes;
    };
    test::write_file(device.outside("src/values.xml"), "<skin><values a='1'/></skin>");
    // Including the same file repeatedly, one after another, is allowed; only a file that is still
    // being read may not be included again.
    EXPECT_EQ(compile(skin_compiler::max_includes), "");
    EXPECT_THAT(compile(skin_compiler::max_includes + 1), HasSubstr("no more than 64 files"));

    // Each includes itself, or the other, three times: a circle is seen before it is read.
    test::write_file(device.outside("src/a.xml"), "<skin><include file='b.xml'/></skin>");
    const std::string includes = "<include file='a.xml'/><include file='b.xml'/>";
    test::write_file(device.outside("src/b.xml"), "<skin>" + includes + includes + "</skin>");
    // Created after the files are written and just before the compile, so that the count covers
    // the compile.
    const test::SystemReads reads;
    const auto mistakes = skin_compiler::compile_file(device.outside("src/a.xml")).mistakes;
    // If a circle were noticed only after reading, each pass through b.xml would start several
    // more reads, and the count would soar.
    EXPECT_LT(reads.count(), 10);
    // The whole text is compared: b.xml holds several circular includes, but only one message may
    // come out.
    EXPECT_EQ(mistakes,
              device.outside("src/b.xml").string() + ":1: the includes go round in a circle\n");
}

TEST(SkinCompiler, ALikeOfLikesIsWeighedBeforeItIsCopied)
{
    // Each style holds ten copies of the one before: a million elements in the sixth.
    std::string skin = "<skin><style name='S0' Text='x'/>";
    // Each level multiplies the controls by ten, so S5 alone would hold 100000 at its lowest
    // level, already beyond the limit. The source stays short, so its length gives no warning of
    // this.
    for (int level = 1; level <= 6; ++level) {
        skin += "<style name='S" + std::to_string(level) + "'>";
        for (int i = 0; i < 10; ++i)
            skin += "<control name='c" + std::to_string(i) + "' like='S" +
                    std::to_string(level - 1) + "'/>";
        skin += "</style>";
    }
    EXPECT_EQ(skin_compiler::compile(skin + "<form name='F' like='S6'/></skin>", "a.xml").mistakes,
              "a.xml:1: the skin makes more than 65536 elements, attributes and values, counting "
              "what like copies\n");
}

TEST(SkinCompiler, DecodesNoPictureOfMorePixelsThanASkinMayUse)
{
    const test::ScratchDevice device;
    // Returns the message from install_picture, which is empty when the picture was installed.
    const auto install = [&](platform::Size size) {
        test::write_file(device.outside("a.png"),
                         test::png_file({.size = size, .color_type = PNG_COLOR_TYPE_GRAY}));
        return skin_compiler::install_picture(device.outside("a.png"), device.outside("to"));
    };
    std::filesystem::create_directories(device.outside("to"));
    // 2048 x 1024 is exactly 2097152 pixels. The next case, 1024 x 2049, has 1024 more and is
    // taller than wide, so it is the product that counts and not one side.
    EXPECT_EQ(install({2048, 1024}), "");
    EXPECT_THAT(install({1024, 2049}),
                HasSubstr("a.png is 1024 x 2049, more than the 2097152 pixels that an image of "
                          "a skin may have"));
}

TEST(SkinCompiler, ReadsOnlyRegularPicturesOfABoundedSizeAndWritesThroughNoLink)
{
    const test::ScratchDevice device;
    const auto to = device.outside("to");
    std::filesystem::create_directories(to);
    const auto install = [&](const std::string& name) {
        return skin_compiler::install_picture(device.outside(name), to);
    };

    // As many pixels as a picture may have, translucent and with rows that don't compress, stored
    // near the bound as a real picture of that size is at most; padded past it, it is refused.
    std::mt19937 noise;
    // Four bytes for each of 2048 x 1024 pixels make 8388608 bytes. The generator has its default
    // seed, so every run gets the same noise.
    std::string rows(std::size_t{2048} * 1024 * 4, '\0');
    std::ranges::generate(rows, [&] { return static_cast<char>(noise()); });
    std::string large = test::png_file({.size = {2048, 1024}, .rows = rows});
    // Makes sure that the noise did not compress; otherwise the picture would not be near the size
    // bound and the test would prove little.
    ASSERT_GT(large.size(), rows.size());
    test::write_file(device.outside("large.png"), large);
    const std::int64_t bound = std::int64_t{1} << 24;
    // Zeros after the picture bring the file to exactly one byte over the bound, so only its size
    // sets it apart from large.png. The subtraction needs large to be no longer than bound + 1.
    test::write_file(device.outside("over.png"), large + std::string(bound + 1 - large.size(), 0));
    // Opening a pipe that nobody writes to can wait forever, and /dev/zero never ends. Both must
    // be turned down by their kind, since their size says nothing useful. The link is judged by
    // what it leads to.
    ASSERT_EQ(mkfifo(device.outside("pipe.png").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", device.outside("zero.png"));
    for (const char* refused : {"over.png", "pipe.png", "zero.png"}) {
        EXPECT_EQ(install(refused), "can't read " + device.outside(refused).string() +
                                        ": it must be a regular file of at most 16777216 bytes");
    }

    // Links planted at both names that a picture is installed under lead to the user's files.
    const auto victim = device.outside("notes.txt");
    test::write_file(victim, "the user's own");
    std::filesystem::create_symlink(victim, to / "large.png");
    std::filesystem::create_symlink(victim, to / "large_8.png");
    // The install has to succeed despite the links, by replacing them and not by refusing.
    EXPECT_EQ(install("large.png"), "");
    EXPECT_TRUE(test::read_file(victim) == "the user's own");
    for (const char* made : {"large.png", "large_8.png"}) {
        // symlink_status looks at the entry itself. A plain status would follow a link that was
        // left in place and report the user's file as regular.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(to / made)))
            << made;
    }
    // Decoding what was installed shows that a whole picture replaced the link, not an empty or
    // cut file.
    const platform::Bitmap copy = test::decode_with_libpng(test::read_file(to / "large.png"));
    EXPECT_EQ(copy.size(), (platform::Size{2048, 1024}));
}

TEST(SkinCompiler, WeighsEachPanelAsTheHeaviestVariantOfItsForm)
{
    const auto controls = [](int count, const std::string& attributes) {
        std::string list;
        for (int i = 0; i < count; ++i)
            list += "<control name='c" + std::to_string(i) + "' " + attributes + "/>";
        return list;
    };
    // Builds Main with the given number of panels, Inner with 15 controls and InnerWide with as
    // many as variant says. Only its name ties InnerWide to Inner; there is no like between them.
    const auto skin = [&](int panels, const std::string& inner, int variant) {
        return "<skin><form name='Main'>" +
               controls(panels, "class='Auto.Panel' FormTemplate='" + inner + "'") +
               "</form><form name='Inner'>" + controls(15, "class='Auto.Frame'") +
               "</form><form name='InnerWide'>" + controls(variant, "class='Auto.Frame'") +
               "</form></skin>";
    };
    const struct {
        // A panel counts as one control plus those of the form it shows. 15 panels with 16
        // controls each make 15 + 240 = 255, and with 17 they make 270, over 256. Counting Inner's
        // own 15 would give 240 and wrongly pass the second case. For a form that holds itself
        // twice, the levels add 2, 4, 8 and so on, passing 256 at the eighth; held once, each
        // level adds only one.
        std::string skin;
        bool sound;
    } cases[] = {
        {skin(15, "Inner", 16), true}, // 15 panels, each with the 16 controls of the wider
        {skin(15, "Inner", 17), false},
        {skin(256, "InnerWide", 0), true},
        // A panel that holds itself ends the program when it lies deeper than 32 panels.
        {skin(1, "Main", 0), true},
        {skin(2, "Main", 0), false},
    };
    for (const auto& [source, sound] : cases) {
        const std::string mistakes = skin_compiler::compile(source, "a.xml").mistakes;
        if (sound)
            EXPECT_EQ(mistakes, "") << source;
        else
            EXPECT_EQ(
                mistakes,
                "a.xml:1: the form makes more than 256 controls, counting those of its panels\n")
                << source;
    }
}

TEST(SkinCompiler, PutsEveryTextWhereItsOffsetReachesItAlthoughTheSkinIsLarger)
{
    // The texts take up most of the first 64 KB, and the tables that name them lie beyond.
    const std::string text(15000, 'x');
    std::string numbers;
    // Each property has its own name, so 2000 of them fill both the texts and the tables.
    for (int i = 0; i < 2000; ++i)
        numbers += " n" + std::to_string(i) + ".int='" + std::to_string(i) + "'";
    const auto compiled =
        skin_compiler::compile("<skin><kind name='K' Text='" + text + "'" + numbers + "/></skin>");
    ASSERT_EQ(compiled.mistakes, "");
    // Without this the image might fit in 64 KB, and the reads below would not show that offsets
    // still reach the texts.
    EXPECT_GT(compiled.image.size(), 0x10000U);

    const test::ScratchDevice device;
    test::write_file(device.path("a.skin"), compiled.image);
    const Properties skin(u"\\a.skin", {});
    EXPECT_TRUE(skin.get_string({}, u"K", u"Text", {}) == std::u16string(text.begin(), text.end()));
    // The last of the 2000 numbers, so the lookup has to work at the far end of the list too. The
    // name is asked for without the ".int" that gives its type in the source.
    EXPECT_EQ(skin.get_int({}, u"K", u"n1999", 0), 1999);
}

TEST(SkinCompiler, TheProgramBuildsASkinWithIncludesAndTransparentPictures)
{
    const test::ScratchDevice device;
    test::write_file(device.outside("src/a.xml"), R"(<skin><include file="common.xml"/>
        <screen size="240, 320"/><kind name="K" Focus="glass"/></skin>)");
    test::write_file(device.outside("src/common.xml"),
                     "<skin>\n<picture name='glass' size='4, 4'/></skin>");
    // Runs the real program with the source, the skin to write and the folder that holds the
    // pictures. It is called twice, before and after the larger picture is put right.
    const auto build = [&] {
        return test::run({test::build_path("quillory-skin"), device.outside("src/a.xml"),
                          device.path("skins/a.skin"), device.outside("src")});
    };
    // The 9 x 9 rectangle is larger than any size drawn here, so the fill covers the whole
    // picture.
    const auto draw = [&](const std::string& name, const std::string& size,
                          const std::string& fill) {
        test::write_file(device.outside("a.svg"), "<svg width='" + size + "' height='" + size +
                                                      "'><rect width='9' height='9' " + fill +
                                                      "/></svg>");
        test::run({"rsvg-convert", "-o", device.outside("src/" + name), device.outside("a.svg")});
    };

    draw("glass.png", "4", "fill='blue'");
    draw("glass_x2.png", "7", "fill='red'");
    const test::Outcome failed = build();
    EXPECT_EQ(failed.status, 1);
    EXPECT_THAT(failed.output, testing::ContainsRegex("common.xml:2: .*smaller than 8 x 8"));
    // A failed build must not leave a skin behind.
    EXPECT_FALSE(exists(device.path("skins/a.skin")));

    draw("glass_x2.png", "8", "fill='red' opacity='0.5'");
    EXPECT_EQ(build().status, 0);
    // Loads the skin for the given screen and returns one pixel of its picture, drawn over a black
    // bitmap so that translucency shows as a darker colour.
    const auto painted_on_black = [](Size screen) {
        platform::Bitmap bitmap({4, 4});
        Canvas canvas(platform::DeviceContext(bitmap), bitmap.bounds());
        const Properties skin(u"\\skins\\a.skin", screen);
        skin.get_picture({}, u"K", u"Focus", {}).draw(canvas, bitmap.bounds());
        return Color::rgb(bitmap.at({1, 1}));
    };
    EXPECT_EQ(painted_on_black({240, 320}), test::blue);
    // A screen twice as large as the declared 240 x 320 takes the x2 picture. Half of 255 over
    // black is about 127; the tolerance allows for rounding. A lost alpha channel would give 255.
    EXPECT_NEAR(painted_on_black({480, 640}).red, 127, 2);
}

TEST(SkinCompiler, ReadsOnlyRegularSourcesOfABoundedSizeAndWritesThroughNoLink)
{
    const test::ScratchDevice device;
    const auto folder = device.outside("src");
    // A real source, padded near the bound, is read; one byte more is not.
    std::string real = test::read_file(test::source_path("assets/skins/panels.xml"));
    // The 7 is the length of "<!--" and "-->" together, so the result has exactly the requested
    // size. That size must be at least real.size() + 7, or the unsigned subtraction wraps round.
    const auto padded = [&](size_t size) {
        return real + "<!--" + std::string(size - real.size() - 7, '-') + "-->";
    };
    test::write_file(folder / "near.xml", padded(skin_compiler::largest_source_file));
    test::write_file(folder / "over.xml", padded(skin_compiler::largest_source_file + 1));
    ASSERT_EQ(mkfifo((folder / "pipe.xml").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder / "zero.xml");
    for (const char* include : {"over.xml", "pipe.xml", "zero.xml"}) {
        // The source is passed as text under a path in the folder, and its includes are looked up
        // beside that path; a.xml itself is not on disk yet.
        const auto skin = skin_compiler::compile(
            std::string("<skin><include file='") + include + "'/></skin>", folder / "a.xml");
        EXPECT_THAT(skin.mistakes, HasSubstr("can't read " + (folder / include).string() +
                                             ": it must be a regular file of at most"));
    }
    // Asks only that the file of exactly the largest size be read; other mistakes in the padded
    // source don't matter here.
    EXPECT_THAT(skin_compiler::compile("<skin><include file='near.xml'/></skin>", folder / "a.xml")
                    .mistakes,
                testing::Not(HasSubstr("can't read")));

    const auto victim = device.outside("notes.txt");
    test::write_file(victim, "the user's own");
    test::write_file(folder / "a.xml", "<skin><screen size='240, 320'/></skin>");
    std::filesystem::create_directories(device.path("skins"));
    // The output path is a link to the user's file, so a program that simply opened it for writing
    // would overwrite notes.txt.
    std::filesystem::create_symlink(victim, device.path("skins/a.skin"));
    EXPECT_EQ(test::run({test::build_path("quillory-skin"), folder / "a.xml",
                         device.path("skins/a.skin")})
                  .status,
              0);
    // The build has succeeded, so the skin must have been written in place of the link and not
    // through it.
    EXPECT_EQ(test::read_file(victim), "the user's own");
    EXPECT_TRUE(std::filesystem::is_regular_file(
        std::filesystem::symlink_status(device.path("skins/a.skin"))));
}

} // namespace
} // namespace skinner
