/*
 * Loads skins from a simulated device through Properties and checks the values, pictures and form
 * variants it picks, as well as the skins it refuses. Most skins are compiled from XML and stored
 * by install, which must come before Properties is constructed, as that is when the file is read.
 * Skins that the compiler would refuse are put together as skin_compiler::Skin and written
 * directly, one of them with its tree rewired byte by byte. The last tests set limits on controls,
 * painted area, comparisons and file reads.
 */
#include "base/text/convert.h"
#include "graphics/image_files.h"
#include "skin_compiler/image_writer.h"
#include "skin_compiler/skin_compiler.h"
#include "support/handheld.h"
#include "support/pixel_art.h"
#include "support/process.h"
#include "ui/controls/control_frame.h"
#include "ui/controls/panels/control_panel.h"
#include "ui/skin/properties.h"
#include "ui/skin/skin_image.h"

#include <gmock/gmock.h>

#include <cstring>

namespace skinner {
namespace {

constexpr std::u16string_view skin_path = u"\\a.skin";

// The file becomes "\a.skin" on the device, the path in skin_path. A failed assertion leaves only
// this function, so the calling test goes on with whatever file was there before.
void install(const test::ScratchDevice& device, const std::string& xml)
{
    const auto skin = skin_compiler::compile(xml);
    ASSERT_EQ(skin.mistakes, "");
    test::write_file(device.path("a.skin"), skin.image);
}

TEST(Properties, ChoosesTheScaleAndKnowsWhetherTheScreenSuits)
{
    // The scale is a whole factor from 1 to 4, and a screen suits if a listed size times the scale
    // matches it exactly. 480 x 640 is twice 240 x 320, but an entry of its own size wins with
    // scale 1. 480 x 800 holds 240 x 320 twice with rows to spare, so it gets scale 2 and doesn't
    // suit. 1200 x 1600 would need factor 5, so it stays at 4 and doesn't suit. An empty size, of
    // the device or in the skin, suits at scale 1.
    const struct {
        std::string screens;
        Size screen;
        int scale;
        bool suits;
    } cases[] = {
        {"<screen size='176, 220'/><screen size='240, 320'/>", {480, 640}, 2, true},
        {"<screen size='240, 320'/><screen size='480, 640'/>", {480, 640}, 1, true},
        {"<screen size='240, 320'/><screen size='480, 640'/>", {480, 800}, 1, false},
        {"<screen size='240, 320'/><screen size='150, 266'/>", {480, 800}, 2, false},
        {"<screen size='240, 320'/>", {960, 1280}, 4, true},
        {"<screen size='240, 320'/>", {1200, 1600}, 4, false},
        {"<screen size='240, 320'/>", {200, 200}, 1, false},
        {"<screen size='240, 320'/>", {0, 0}, 1, true},
        {"<screen size='0, 0'/><screen size='240, 320'/>", {480, 640}, 1, true},
    };
    const test::ScratchDevice device;
    for (const auto& [screens, screen, scale, suits] : cases) {
        SCOPED_TRACE(screens + testing::PrintToString(screen));
        // The stored value is 1, so reading it scaled gives the scale itself.
        install(device, "<skin>" + screens + "<kind name='K' One.int='1'/></skin>");
        const Properties skin(skin_path, screen);
        EXPECT_EQ(skin.get_scaled_int({}, u"K", u"One", 0), scale);
        EXPECT_EQ(skin.check_version({}, screen), suits);
    }
}

TEST(Properties, ChecksTheTagAndTheEdition)
{
    test::ScratchDevice device;
    install(device, "<skin tag='V1' devices='xS'/>");
    // A skin made for another edition still loads; it is check_version that turns it down.
    EXPECT_TRUE(Properties(skin_path, {}).is_valid());
    EXPECT_FALSE(Properties(skin_path, {}).check_version(u"V1", {}));

    // The model changes for Properties constructed from here on. An empty tag asks for no
    // particular one, and a tag is compared with regard to case.
    device.set("QUILLORY_MODEL", "smartphone");
    const Properties skin(skin_path, {});
    EXPECT_TRUE(skin.check_version(u"V1", {}));
    EXPECT_TRUE(skin.check_version({}, {}));
    EXPECT_FALSE(skin.check_version(u"v1", {}));
}

TEST(Properties, IsInvalidWithoutItsFileOrOneOfItsPictures)
{
    const test::ScratchDevice device;
    EXPECT_FALSE(Properties().check_version({}, {}));
    EXPECT_FALSE(Properties(skin_path, {}).is_valid());
    // The skin itself is well formed, but no file exists for the picture that its kind uses, and
    // that makes the whole skin invalid.
    install(device, "<skin><picture name='gone' size='1, 1'/><kind name='K' Focus='gone'/></skin>");
    EXPECT_FALSE(Properties(skin_path, {}).is_valid());
}

TEST(Properties, FindsTheSkinAmongTheStoredEntriesOfAnArchive)
{
    const test::ScratchDevice device;
    const auto archive = device.path("a.skin");
    test::write_file(device.outside("read.me"), std::string(999, 'x'));
    test::write_file(device.outside("B.SKIN"), skin_compiler::compile("<skin/>").image);
    const auto zip = [&](const std::string& options) {
        // Zip would add to an archive that exists; removing it first makes each one from scratch.
        std::filesystem::remove(archive);
        test::run({"zip", options, archive, device.outside("read.me"), device.outside("B.SKIN")});
    };

    // A compressed entry isn't read, so this skin counts as missing. Stored, it is found behind
    // another entry and in spite of its upper-case extension.
    zip("-9j");
    EXPECT_FALSE(Properties(skin_path, {}).is_valid());
    zip("-0j");
    EXPECT_TRUE(Properties(skin_path, {}).is_valid());
    // A ZIP archive lists its entries at its end, which is where this resizing strikes.
    std::filesystem::resize_file(archive, 1500);
    EXPECT_FALSE(Properties(skin_path, {}).is_valid());
}

TEST(Properties, ChoosesTheWidestThenTheTallestVariantThatFits)
{
    // The work area is 240 x 268. The variant to be chosen is marked.
    const std::pair<std::string, std::string> cases[] = {
        {"Size='240, 100' Mark.int='1'", "Size='239, 268'"},
        {"Size='240, 268' Mark.int='1'", "Size='240, 267'"},
        {"Size='240, 269'", "Size='10, 10' Mark.int='1'"},
        {"Size='240, 268'", "Size='240, 320' Fullscreen='1' Mark.int='1'"},
        {"Size='240, 268' Devices='S'", "Size='10, 10' Devices='P' Mark.int='1'"},
        {"Size='10, 10' Mark.int='1'", "Size='10, 10'"}, // The root's left child is met last.
    };
    const test::ScratchDevice device(test::Variables{{"QUILLORY_SCREEN", "240x320"}});
    for (const auto& [first, second] : cases) {
        // A form whose name begins with the one asked for is a variant of it, so "MainToo"
        // competes with "Main". "Other" would fill the work area exactly, but must not be
        // considered.
        install(device, "<skin><form name='Main' " + first + "/><form name='MainToo' " + second +
                            "/><form name='Other' Size='240, 268'/></skin>");
        // Only the expected variant carries Mark, so picking the other would return the default 0.
        // Width decides before height: 240 x 100 beats 239 x 268. Of two equal variants the first
        // one wins, and a full-screen form may use all 320 rows.
        EXPECT_EQ(Properties(skin_path, {240, 320}).get_form_int(u"Main", u"Mark", 0), 1) << first;
    }
}

TEST(Properties, ScalesWhatIsStoredButNoDefault)
{
    // The screen is twice the size listed in the skin, so the scale is 2.
    test::Handheld handheld("pocketpc", "480x640");
    const Properties& skin = handheld.load_skin(R"(
        <screen size="240, 320"/>
        <picture name="part" file="red" at="1, 0" size="3, 4" border="1, 2, 1, 1" tile="1"/>
        <form name="Main" Size="100, 50">
          <control name="a" ItemHeight="20" Focus="part" Cursor="HAND" Bad.text="hand"/>
        </form>
        <form name="Other"><control name="a" ItemHeight="30"/></form>)");

    EXPECT_EQ(skin.get_int(u"Main", u"a", u"ItemHeight", 7), 20);
    EXPECT_EQ(skin.get_scaled_int(u"Other", u"a", u"ItemHeight", 7), 60);
    // A default is returned as passed in, since the caller gives it in pixels of the device: 7
    // stays 7, while the stored 30 above becomes 60.
    EXPECT_EQ(skin.get_scaled_int(u"Main", u"a", u"Absent", 7), 7);
    EXPECT_EQ(skin.get_scaled_point({}, {}, u"Size", {3, 4}), (Point{3, 4}));
    EXPECT_EQ(skin.get_form_point(u"Main", u"Size", {}), (Point{200, 100}));

    // Worked out in skin units and then doubled: the part starts at (1, 0), its left and top
    // borders of 1 and 2 end at (2, 2), its right and bottom ones begin at (4 - 1, 4 - 1), and it
    // ends at (4, 4).
    const NineSlice slices = skin.get_picture(u"Main", u"a", u"Focus", {}).slices();
    EXPECT_THAT(
        (std::array{slices.outer_start, slices.inner_start, slices.inner_end, slices.outer_end}),
        testing::ElementsAre(Point{2, 0}, Point{4, 4}, Point{6, 6}, Point{8, 8}));
    EXPECT_FALSE(slices.stretch);

    const Cursor hand = skin.get_cursor(u"Main", u"a", u"Cursor", {});
    EXPECT_NE(hand, Cursor());
    EXPECT_EQ(skin.get_cursor(u"Main", u"a", u"Bad", hand), hand);
}

TEST(Properties, ALanguageReloadsTheFormsUnlessItFailsToLoad)
{
    test::Handheld handheld;
    Properties& skin =
        handheld.load_skin("<form name='Main'><control name='a' Text='Key'/></form>");
    Form form(nullptr, skin, u"Main");
    // The frame exists before any language is set, so its later texts show that a reload reaches
    // controls already made.
    const ControlFrame frame(form, u"a");
    EXPECT_EQ(frame.text(), u"Key");

    test::write_file(handheld.device().path("One.lng"), "Key first\nOld entry\n");
    test::write_file(handheld.device().path("Two.lng"), "Key second\n");
    EXPECT_TRUE(skin.set_language(u"\\One.lng"));
    // A language that can't be read changes nothing: the text and the path remain those of
    // One.lng.
    EXPECT_FALSE(skin.set_language(u"\\None.lng"));
    EXPECT_EQ(frame.text(), u"first");
    EXPECT_EQ(skin.language_path(), u"\\One.lng");

    skin.set_skin_and_language(u"%app_path%/skins/test.skin", liba::StringTranslator(u"\\Two.lng"),
                               {});
    EXPECT_EQ(frame.text(), u"second");
    // The new table replaces the old one and isn't merged with it: "Old" was only in One.lng and
    // now comes back untranslated.
    EXPECT_EQ(skin.translate(u"Old"), u"Old");

    // Another skin shares the table as it is, and doesn't read the file again.
    std::filesystem::remove(handheld.device().path("Two.lng"));
    Properties other;
    // The file is gone, so the translation can only come from the table handed over, and the path
    // travels with it.
    other.set_skin_and_language(u"%app_path%/skins/test.skin", skin.language(), {});
    EXPECT_EQ(other.translate(u"Key"), u"second");
    EXPECT_EQ(other.language_path(), u"\\Two.lng");
}

TEST(Properties, AMissingElementEndsTheProgramWithAReport)
{
    const test::ScratchDevice device(test::Variables{{"QUILLORY_SCREEN", "240x320"}});
    // "Big" is made for this device but wider than its 240 columns, and "Big2" is for another
    // edition, so a request for "Big" finds no variant.
    install(device, R"(<skin><form name="Big" Size="300, 9"/><form name="Main"/>
                       <form name="Big2" Devices="S"/></skin>)");
    const Properties skin(skin_path, {});
    // Each missing element ends the process, so each check runs in a child of its own.
    const auto ends = testing::ExitedWithCode(EXIT_FAILURE);
    using testing::HasSubstr;

    EXPECT_EXIT((void)Properties().auto_control_count(u"Main"), ends,
                HasSubstr("report_no_skin: Skin file {} was invalid"));
    EXPECT_EXIT((void)skin.get_int(u"Big", u"a", u"X", 0), ends,
                HasSubstr("Skin file {\\a.skin} form {Big} has no control {a}"));
    EXPECT_EXIT((void)skin.get_int({}, u"K", u"X", 0), ends, HasSubstr("has no kind {K}"));
    // In the list, '+' marks forms whose name begins with the one asked for and '-' the others.
    // good_for_device tells that the edition matches, which points to the size as the reason why
    // "Big" was turned down.
    EXPECT_EXIT((void)skin.get_form_int(u"Big", u"X", 0), ends,
                HasSubstr("has no form {Big} for workarea_size=240 268. list of all forms:\n"
                          "+Big2 Size=0 0 Devices=S\n"
                          "+Big Size=300 9 Devices= good_for_device\n-Main\n"));
}

TEST(Properties, TheReportOfAMissingFormListsNoMoreFormsThanCanBeRead)
{
    // None of the variants is for this edition, and a list of them all would be 86,000 characters
    // long.
    std::string forms;
    for (int i = 0; i < 3000; ++i)
        forms += "<form name='Main" + std::to_string(i) + "' Devices='S'/>";
    const test::ScratchDevice device;
    install(device, "<skin>" + forms + "</skin>");
    const Properties skin(skin_path, {});
    const auto length = [](const std::string& text) { return text.size(); };
    // The limit of 70,000 applies to the complete error output, not just to the list. The count of
    // forms left out is matched by pattern, since it depends on where the list was cut.
    EXPECT_EXIT((void)skin.get_form_int(u"Main", u"X", 0), testing::ExitedWithCode(EXIT_FAILURE),
                AllOf(testing::HasSubstr("list of all forms:\n+Main"),
                      testing::ContainsRegex("\n\\.\\.\\. and [0-9]+ more\n"),
                      testing::ResultOf(length, testing::Lt(70'000))));
}

/// A skin in which the form "A" lists `panels` panels of the form "B", each of those as many of
/// "C", and so on, `levels` deep. The compiler refuses one that makes too many controls, so the
/// image is written without it.
std::string nested_panels(int levels, int panels)
{
    const auto form_name = [](int level) {
        return std::u16string(1, static_cast<char16_t>('A' + level));
    };
    skin_compiler::Skin skin;
    for (int level = 0; level < levels; ++level) {
        skin_compiler::Node& form = skin.forms[form_name(level)];
        // Adds the next form even at the deepest level, where it stays empty, so that the panels
        // there name a template that exists. `form` is used again after this insertion, so the
        // container must keep references valid, as std::map does.
        skin.forms[form_name(level + 1)];
        for (int i = 0; i < panels; ++i) {
            // The numbers run from 0 without gaps, because count_panels stops at the first name it
            // doesn't find.
            const std::u16string name = u"p" + liba::chars_of(i);
            auto& texts = form.controls[name].tables[static_cast<int>(skin_compiler::Type::String)];
            texts[u"FormTemplate"].text = form_name(level + 1);
            form.auto_controls.emplace_back(name, u"Auto.Panel");
        }
    }
    return skin_compiler::write_image(skin).value();
}

/// The controls that the panels named as in `nested_panels` hold, theirs included.
int count_panels(Container& container)
{
    int count = 0;
    for (int i = 0; Control* panel = container.find_control(u"p" + liba::chars_of(i)); ++i)
        count += 1 + count_panels(*panel->get_panel_container());
    return count;
}

TEST(Properties, TakesNoSkinWithAFormThatMakesMoreControlsThanASkinMay)
{
    // The limit is 256 controls, with those in nested panels included. Two levels of 16 make 16 +
    // 256 = 272 and are refused. Twenty-four levels of 2 would make 2^25 - 2, over 33 million, out
    // of only 48 listed panels.
    const struct {
        int levels;
        int panels;
        int made; ///< 0 for a skin that is passed over.
    } cases[] = {
        {1, 256, 256}, {1, 257, 0}, {2, 15, 240}, {2, 16, 0}, {24, 2, 0},
    };
    test::Handheld handheld;
    for (const auto& [levels, panels, made] : cases) {
        SCOPED_TRACE(testing::Message() << levels << " levels of " << panels << " panels");
        test::write_file(handheld.device().path("a.skin"), nested_panels(levels, panels));
        Properties skin(skin_path, {240, 320});
        ASSERT_EQ(skin.is_valid(), made != 0);
        if (made != 0) {
            // Reached only for skins that were accepted, so the refused ones are never built as
            // forms.
            Form form(nullptr, skin, u"A");
            EXPECT_EQ(count_panels(form), made);
        }
    }
}

/// A form "A" of frames of the sizes given, and a panel of that size for each of `panels`, which
/// holds the frames of the form "B".
std::string painting(const std::vector<Point>& frames, Point panel = {},
                     const std::vector<Point>& panels = {})
{
    // The listed screen is what makes a device of 480 x 640 use scale 2.
    skin_compiler::Skin skin{.screens = {{240, 320}}};
    const auto add = [&](skin_compiler::Node& form, const std::u16string& name, Point size,
                         const std::u16string& class_name) {
        skin_compiler::Node& control = form.controls[name];
        // Coordinates are stored as unsigned words, so -9 becomes 65,527. It must be read back as
        // negative, or this one frame would seem to cover many screens.
        control.tables[static_cast<int>(skin_compiler::Type::Point)][u"Size"].words = {
            static_cast<std::uint16_t>(size.x), static_cast<std::uint16_t>(size.y)};
        form.auto_controls.emplace_back(name, class_name);
        return &control;
    };
    for (std::size_t i = 0; i < frames.size(); ++i)
        add(skin.forms[u"A"], u"f" + liba::chars_of(i), frames[i], u"Auto.Frame");
    for (std::size_t i = 0; i < panels.size(); ++i)
        add(skin.forms[u"B"], u"f" + liba::chars_of(i), panels[i], u"Auto.Frame");
    // The frames of "B" count only through this panel, which names "B" as its template. Without
    // panels, neither the panel nor "B" is made.
    if (!panels.empty()) {
        add(skin.forms[u"A"], u"p", panel, u"Auto.Panel")
            ->tables[static_cast<int>(skin_compiler::Type::String)][u"FormTemplate"]
            .text = u"B";
    }
    return skin_compiler::write_image(skin).value();
}

TEST(Properties, TakesNoSkinWithAFormThatPaintsMoreScreensThanASkinMay)
{
    const Point screen{240, 320};
    const std::vector<Point> seven(7, screen);
    const std::vector<Point> eight(8, screen);
    std::vector<Point> over = eight;
    over.push_back({1, 1});
    // The limit is eight screens of painted area, 8 * 240 * 320 = 614,400 pixels, and a single
    // pixel more is refused. A panel of one screen holding seven makes eight and passes; with
    // eight inside it the sum is nine. A frame with a negative side adds nothing.
    const struct {
        std::string skin;
        Size screen;
        bool valid;
    } cases[] = {
        {painting(eight), {240, 320}, true},
        {painting(over), {240, 320}, false},
        {painting(eight), {480, 640}, true}, // The sizes are multiplied by the scale.
        {painting(over), {480, 640}, false},
        {painting({{-9, 9}}, screen, seven), {240, 320}, true}, // The panel's own counts too.
        {painting({}, screen, seven), {240, 320}, true},
        {painting({}, screen, eight), {240, 320}, false},
    };
    const test::ScratchDevice device;
    for (const auto& [skin, screen_size, valid] : cases) {
        test::write_file(device.path("a.skin"), skin);
        EXPECT_EQ(Properties(skin_path, screen_size).is_valid(), valid) << &skin - &cases[0].skin;
    }
}

/// A form that lists its control `last` 255 times and then its control `last_but_one`, in a tree
/// that is a chain: each of the controls "c0000" to `last` is the right child of the one before.
std::string chained(int last, int last_but_one)
{
    // Padding to four digits makes the order of names that of the numbers, "c0009" before "c0010",
    // so a chain of right children is still a correctly sorted tree.
    const auto name = [](int i) {
        const std::u16string digits = liba::chars_of(i);
        return u"c" + std::u16string(4 - digits.size(), u'0') + digits;
    };
    skin_compiler::Skin skin;
    skin_compiler::Node& form = skin.forms[u"F"];
    for (int i = 0; i <= std::max(last, last_but_one); ++i)
        form.controls[name(i)];
    // 255 and one more make 256 listed controls, the most that a form may make, so the limit on
    // controls doesn't interfere.
    for (int i = 0; i < 255; ++i)
        form.auto_controls.emplace_back(name(last), u"Auto.Frame");
    form.auto_controls.emplace_back(name(last_but_one), u"Auto.Frame");
    std::string bytes = skin_compiler::write_image(skin).value();

    // The image gets its own copy of the bytes and serves to find the nodes. The changes go into
    // `bytes`, so names can still be read from the intact copy.
    const SkinImage image(
        std::vector<std::byte>(reinterpret_cast<const std::byte*>(bytes.data()),
                               reinterpret_cast<const std::byte*>(bytes.data()) + bytes.size()));
    const ElementNode root = image.header()->forms;
    std::vector<ElementNode> controls = image.list_nodes(image.controls_of(root));
    // Puts the nodes in the order of their names, the order in which the chain has to link them.
    std::ranges::sort(controls, {}, [&](ElementNode node) { return image.name_of(node); });
    // A node's value is its offset in the image, so it can be stored as a link as it stands.
    // memcpy needs no alignment of the target.
    const auto put = [&](std::size_t offset, ElementNode node) {
        const auto value = static_cast<std::uint32_t>(node);
        std::memcpy(&bytes[offset], &value, sizeof value);
    };
    // Offsets of the links within a node, in bytes. They repeat the layout that SkinImage reads
    // and must change along with it.
    constexpr std::size_t left = 0;
    constexpr std::size_t right = 4;
    constexpr std::size_t control_tree = 60;
    // The form's tree now starts at the lowest name, and each node below gets no left child and
    // the next name as its right one.
    put(static_cast<std::size_t>(root) + control_tree, controls.front());
    for (std::size_t i = 0; i < controls.size(); ++i) {
        put(static_cast<std::size_t>(controls[i]) + left, ElementNode::None);
        put(static_cast<std::size_t>(controls[i]) + right,
            i + 1 < controls.size() ? controls[i + 1] : ElementNode::None);
    }
    return bytes;
}

TEST(Properties, WeighsTheFormsWithNoMoreComparisonsThanASkinMay)
{
    // Finding the control at place n of the chain compares n names: 256 times 4,096 at the most.
    test::Handheld handheld;
    // "c4095" is at place 4,096, so the 256 lookups make 1,048,576 comparisons, exactly the limit.
    // With "c4096" at place 4,097 as the final one, the sum is a single comparison higher and the
    // skin is refused.
    for (const auto& [last_but_one, valid] : {std::pair{4095, true}, std::pair{4096, false}}) {
        test::write_file(handheld.device().path("a.skin"), chained(4095, last_but_one));
        EXPECT_EQ(Properties(skin_path, {240, 320}).is_valid(), valid) << last_but_one;
    }
}

TEST(Properties, ListsItsArchiveAndTheFolderBesideItOnceForAllItsPictures)
{
    // The pictures lie beside an archive that holds many entries besides the skin, as one whose
    // pictures are made ready for each scale does. Each picture and its companions are looked for
    // in the archive, then beside it.
    const test::ScratchDevice device;
    constexpr int entries = 4000;
    constexpr int pictures = 40;
    for (int i = 0; i < entries; ++i)
        test::write_file(device.outside("packed/" + std::to_string(i)), "x");
    std::string skin = "<skin>";
    // Each picture is used by a kind of its own, so that every file has to be found for the skin
    // to be valid.
    for (int i = 0; i < pictures; ++i) {
        const std::string name = "p" + std::to_string(i);
        skin.append("<picture name='").append(name).append("' size='1, 1'/>");
        skin.append("<kind name='").append(name).append("' Focus='").append(name).append("'/>");
        // Found whatever the case of its name, as every file of the device is.
        const std::string file = i == 0 ? "P0.BMP" : name + ".bmp";
        test::write_file(device.path(file), test::bmp_file(test::bitmap_of({"r"})));
    }
    const auto compiled = skin_compiler::compile(skin + "</skin>");
    ASSERT_EQ(compiled.mistakes, "");
    test::write_file(device.outside("packed/b.skin"), compiled.image);
    // The entries are stored without compression and without their folder, so that b.skin can be
    // read where it lies in the archive.
    ASSERT_EQ(test::run({"zip", "-0jrq", device.path("a.skin"), device.outside("packed")}).status,
              0);

    // Starts counting only now, after the files and the archive have been written.
    const test::SystemReads reads;
    const Properties loaded(skin_path, {});
    ASSERT_TRUE(loaded.is_valid());
    // A listing of the archive takes a few reads, the skin one and each picture file one.
    EXPECT_LT(reads.count(), pictures + 20);
    // Asks for the picture whose file is named P0.BMP, in upper case.
    EXPECT_TRUE(loaded.get_picture({}, u"p0", u"Focus", {}).is_loaded());
}

} // namespace
} // namespace skinner
