/*
 * Checks the XML functions in two ways: documents built, saved, parsed and read through nodes, and
 * XmlRewrite, which changes attributes of one top element within a file's existing text. The
 * rewriting tests compare whole files byte by byte, so that comments, spacing, quotes, encoding
 * and line ends count as much as the values. Files that are broken or too large must stay as they
 * are, with one message instead of one for each try.
 */
#include "base/settings/xml.h"
#include "support/scratch_device.h"
#include "support/utf16.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace liba {
namespace {

TEST(Xml, AttributesSurviveSaving)
{
    const test::ScratchDevice device;
    // Holds what needs escaping in an attribute. The tab matters too: an XML reader turns a bare
    // one into a space, so it should be written as a character reference.
    const std::u16string awkward = u"<\"é&日\">\t ";
    const XmlNode document = xml_new_document();
    const XmlNode written = xml_add_child(document, u"Settings");
    xml_set_attribute(written, u"Text", awkward);
    xml_set_attribute(written, u"Real", 1);
    // Replaces the value set just before instead of adding a second attribute of that name.
    xml_set_attribute(written, u"Real", 0.75);
    ASSERT_TRUE(xml_save(document, u"%app_path%/s.xml"));
    EXPECT_FALSE(xml_save(document, u"/nowhere/s.xml"));

    // Names are matched with their case, unlike the keys of the registry.
    EXPECT_FALSE(xml_child(xml_load(u"%app_path%/s.xml"), u"settings"));
    const XmlNode read = xml_child(xml_load(u"%app_path%/s.xml"), u"Settings");
    std::u16string text;
    double real = 0;
    EXPECT_TRUE(xml_get_attribute(read, u"Text", text) && xml_get_attribute(read, u"Real", real));
    EXPECT_EQ(text, awkward);
    // 0.75 is exact in binary, so it can be compared without a tolerance.
    EXPECT_EQ(real, 0.75);
}

TEST(Xml, ABrokenDocumentLeavesTheDefaults)
{
    // Nested this deep, the elements would exhaust the stack of a parser that calls itself for
    // each level.
    std::u16string deep;
    for (int i = 0; i < 200'000; ++i)
        deep += u"<S>";
    for (const std::u16string& text : {std::u16string(), std::u16string(u"<S N=\"1"), deep}) {
        int value = 5;
        // A failed parse gives an empty node, which can be passed on through xml_child and
        // xml_get_attribute, so callers need to check only the end of the chain.
        EXPECT_FALSE(xml_get_attribute(xml_child(xml_parse(text), u"S"), u"N", value));
        EXPECT_EQ(value, 5);
    }
    // The text is already UTF-16 here, so the encoding it declares must not be applied to it.
    EXPECT_TRUE(xml_child(xml_parse(u"<?xml version='1.0' encoding='latin1'?><é/>"), u"é"));
}

// Keeps one file, s.xml, which the tests write, rewrite and read back.
class XmlRewriting : public testing::Test {
protected:
    /// The file as a rewrite leaves it that gives Size the value 2 and New a value.
    std::string rewritten(std::string_view content, std::u16string_view value = u"n")
    {
        test::write_file(file, content);
        // Gives nothing if the file can't be rewritten, which a test sees as "not rewritten".
        auto rewrite = XmlRewrite::load(u"%app_path%/s.xml", u"Settings");
        if (!rewrite)
            return "not rewritten";
        rewrite->set_attribute(u"Size", 2);
        rewrite->set_attribute(u"New", value);
        rewrite->save();
        return test::read_file(file);
    }

    const test::ScratchDevice device;
    // The same file that %app_path%/s.xml names in the calls.
    const std::filesystem::path file = device.path("Program Files/Quillory/s.xml");
};

TEST_F(XmlRewriting, ChangesOnlyTheValuesThatChangeInTheFilesOwnText)
{
    struct Case {
        std::string before;
        std::string after;
    };
    // Settings also appears in the document type, a comment and a CDATA section, twice with a Size
    // of its own. Only the real element may change, and entities, odd spacing and single quotes
    // must stay as written.
    const std::string by_hand =
        "<?xml version=\"1.0\"?>\r\n"
        "<!DOCTYPE Settings [ <!ENTITY place \"Bureau > Maison\"> <!-- <Settings> --> ]>\r\n"
        "<!-- kept by hand: <Settings Size=\"0\"/> -->\r\n"
        "<Settings Later='&place;'\r\n\tSize = '1' Spelt=\"&#233;t&#xE9;\">\r\n"
        "  <Note xml:space=\"preserve\">  two  spaces\t&place;  </Note>\r\n"
        "  <Script><![CDATA[ <Settings Size=\"3\"/> & ]]></Script>\r\n"
        "</Settings>\r\n";
    std::string changed = by_hand;
    changed.replace(changed.find("Size = '1'"), 10, "Size = '2'");
    // The 7 characters are the reference and its closing quote, so New lands behind the last
    // attribute.
    changed.insert(changed.find("&#xE9;\"") + 7, " New=\"n\"");

    std::string deep = "<Settings Size=\"1\">";
    for (int depth = 0; depth < 10'000; ++depth)
        deep += "<a>";
    for (int depth = 0; depth < 10'000; ++depth)
        deep += "</a>";
    deep += "</Settings>";
    std::string deep_changed = deep;
    // The first 19 characters are the start tag <Settings Size="1">.
    deep_changed.replace(0, 19, "<Settings Size=\"2\" New=\"n\">");

    // Byte E9 is é in ISO-8859-1, and it isn't valid UTF-8 where it stands, so the file must be
    // read in the encoding it declares.
    const std::string latin1_head =
        "<?xml version='1.0' encoding='ISO-8859-1'?><!-- R\xE9glages -->";
    const std::string declared_1252 = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>";
    // An element without attributes gets each new one on its own line. &#50; already means 2, so
    // that file keeps its bytes. In the ISO-8859-1 file, é is written as one byte and 日, which the
    // encoding lacks, as &#26085;. The windows-1252 file takes a reference for é as well, and the
    // UTF-8 file needs neither.
    const Case cases[] = {
        {by_hand, changed},
        {deep, deep_changed},
        {"<Settings/>", "<Settings\n    Size=\"2\"\n    New=\"n\"/>"},
        {"\xEF\xBB\xBF<Settings\r\n    Size=\"2\"\r\n    New=\"o\" />\r\n",
         "\xEF\xBB\xBF<Settings\r\n    Size=\"2\"\r\n    New=\"n\" />\r\n"},
        {"<Settings Size=\"&#50;\" New=\"n\"/>", "<Settings Size=\"&#50;\" New=\"n\"/>"},
        {latin1_head + "<Settings Size=\"1\" Name=\"Zo\xEB\"/>",
         latin1_head +
             "<Settings Size=\"2\" Name=\"Zo\xEB\" New=\"&#26085;\xE9 &amp;&lt;&quot;&#10;\"/>"},
        {declared_1252 + "<Settings Size='1'/>",
         declared_1252 + "<Settings Size='2' New=\"&#26085;&#233; &amp;&lt;&quot;&#10;\"/>"},
        {"<Settings Size=\"1\"/>", "<Settings Size=\"2\" New=\"日é &amp;&lt;&quot;&#10;\"/>"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // From index 5 on, the value holds characters that need escaping or may be missing from
        // the encoding. The line feed becomes &#10;, as a bare one would be read back as a space.
        EXPECT_EQ(rewritten(cases[i].before, i >= 5 ? u"日é &<\"\n" : u"n"), cases[i].after) << i;
    }

    // Both byte orders are tried, and 𝄞 lies above U+FFFF, so it takes a pair of UTF-16 units.
    for (const int low : {0, 1}) {
        const std::string head = "\uFEFF<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n";
        EXPECT_EQ(rewritten(test::utf16(head + "<Settings Size=\"1\" Name=\"日\"/>", low), u"é𝄞"),
                  test::utf16(head + "<Settings Size=\"2\" Name=\"日\" New=\"é𝄞\"/>", low));
    }
}

TEST_F(XmlRewriting, AddsNoSecondElementAndLeavesWhatIsNotXml)
{
    testing::internal::CaptureStderr();
    // Settings below another element, an element that is never closed, and no element at all.
    for (const std::string text : {"<Quillory><Settings Size=\"1\"/></Quillory>",
                                   "<Settings Size=\"1\">", "<!-- only -->"}) {
        EXPECT_EQ(rewritten(text), "not rewritten");
        EXPECT_EQ(test::read_file(file), text);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    // The three failures concern the same file and share one message.
    EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
    EXPECT_THAT(said, testing::HasSubstr("s.xml holds no Settings element at its top"));

    // Mended, and broken again.
    EXPECT_EQ(rewritten(" \n"),
              "<?xml version=\"1.0\"?>\n<Settings\n    Size=\"2\"\n    New=\"n\" />\n");
    // The blank file just before was rewritten well, so this new failure is reported again.
    testing::internal::CaptureStderr();
    EXPECT_EQ(rewritten("<Other/>"), "not rewritten");
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("s.xml"));
}

TEST_F(XmlRewriting, AFileAtItsLimitIsReadAndKeptReadable)
{
    // A settings file with a long comment, which a person might keep in it.
    constexpr size_t limit = 1 << 20;
    std::string text = "<Settings Size=\"1\" New=\"n\"/>\n<!-- ";
    // The character after '-' in ASCII is '.', as an XML comment may not hold two hyphens in a
    // row. The 4 leaves room for the closing " -->".
    text += std::string(limit - text.size() - 4, '-' + 1) + " -->";
    ASSERT_EQ(text.size(), limit);

    testing::internal::CaptureStderr();
    const std::string with_1 = text;
    // The first 1 in the text is the value of Size, and 2 takes the same room.
    text.replace(text.find('1'), 1, "2");
    EXPECT_EQ(rewritten(with_1), text);
    // "longer" is five bytes more than "n" and would push the file past its limit, so nothing is
    // written. The second try fails silently.
    EXPECT_EQ(rewritten(text, u"longer"), text);
    EXPECT_EQ(rewritten(text, u"longer"), text);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
    EXPECT_THAT(said, testing::HasSubstr("s.xml"));
    EXPECT_EQ(test::read_file(file), text);
    int size = 0;
    // A file of exactly the limit can still be loaded.
    EXPECT_TRUE(
        xml_get_attribute(xml_child(xml_load(u"%app_path%/s.xml"), u"Settings"), u"Size", size));

    // One byte more, and the file is not read.
    text += ' ';
    test::write_file(file, text);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(xml_load(u"%app_path%/s.xml"));
    EXPECT_FALSE(XmlRewrite::load(u"%app_path%/s.xml", u"Settings"));
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::HasSubstr("s.xml can't be read whole"));
    // Neither way of loading has touched the file.
    EXPECT_EQ(test::read_file(file), text);
}

TEST(Xml, AFileTooLargeToReadIsLeftAsItIsAndSaidSoOnce)
{
    const test::ScratchDevice device;
    const auto file = device.path("Program Files/Quillory/s.xml");
    test::write_file(file, "<Settings Size=\"1\"/>");
    std::filesystem::resize_file(file, 40 << 20);
    const std::string before = test::read_file(file);

    testing::internal::CaptureStderr();
    EXPECT_FALSE(xml_load(u"%app_path%/s.xml"));
    EXPECT_FALSE(XmlRewrite::load(u"%app_path%/s.xml", u"Settings"));
    const std::string said = testing::internal::GetCapturedStderr();

    // xml_load and XmlRewrite::load share the message, so the second failure adds no line.
    EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
    EXPECT_THAT(said, testing::HasSubstr("s.xml"));
    EXPECT_TRUE(test::read_file(file) == before);
    // A missing file is no failure for a rewrite, unlike one that can't be read.
    EXPECT_TRUE(XmlRewrite::load(u"%app_path%/missing.xml", u"Settings"));
}

} // namespace
} // namespace liba
