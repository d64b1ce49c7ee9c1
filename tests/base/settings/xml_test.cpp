#include "base/settings/xml.h"
#include "support/scratch_device.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace liba {
namespace {

TEST(Xml, AttributesSurviveSaving)
{
    const test::ScratchDevice device;
    const std::u16string awkward = u"<\"é&日\">\t ";
    const XmlNode document = xml_new_document();
    const XmlNode written = xml_add_child(document, u"Settings");
    xml_set_attribute(written, u"Text", awkward);
    xml_set_attribute(written, u"Real", 1);
    xml_set_attribute(written, u"Real", 0.75);
    ASSERT_TRUE(xml_save(document, u"%app_path%/s.xml"));
    EXPECT_FALSE(xml_save(document, u"/nowhere/s.xml"));

    EXPECT_FALSE(xml_child(xml_load(u"%app_path%/s.xml"), u"settings"));
    const XmlNode read = xml_child(xml_load(u"%app_path%/s.xml"), u"Settings");
    std::u16string text;
    double real = 0;
    EXPECT_TRUE(xml_get_attribute(read, u"Text", text) && xml_get_attribute(read, u"Real", real));
    EXPECT_EQ(text, awkward);
    EXPECT_EQ(real, 0.75);
}

TEST(Xml, ABrokenDocumentLeavesTheDefaults)
{
    std::u16string deep;
    for (int i = 0; i < 200'000; ++i)
        deep += u"<S>";
    for (const std::u16string& text : {std::u16string(), std::u16string(u"<S N=\"1"), deep}) {
        int value = 5;
        EXPECT_FALSE(xml_get_attribute(xml_child(xml_parse(text), u"S"), u"N", value));
        EXPECT_EQ(value, 5);
    }
    EXPECT_TRUE(xml_child(xml_parse(u"<?xml version='1.0' encoding='latin1'?><é/>"), u"é"));
}

TEST(Xml, ARewriteKeepsWhatItDoesNotChange)
{
    const test::ScratchDevice device;
    const auto file = device.path("Program Files/Quillory/s.xml");
    test::write_file(file, "<?xml version=\"1.0\"?>\n<!-- kept by hand -->\n"
                           "<Settings Later=\"kept\" Size=\"1\"><Window Left=\"3\"/></Settings>\n");
    const XmlNode document = xml_load_for_rewrite(u"%app_path%/s.xml");
    xml_set_attribute(xml_child(document, u"Settings"), u"Size", 2);
    ASSERT_TRUE(xml_save(document, u"%app_path%/s.xml"));

    const XmlNode settings = xml_child(xml_load(u"%app_path%/s.xml"), u"Settings");
    std::u16string later;
    int size = 0;
    int left = 0;
    EXPECT_TRUE(xml_get_attribute(settings, u"Later", later) &&
                xml_get_attribute(settings, u"Size", size) &&
                xml_get_attribute(xml_child(settings, u"Window"), u"Left", left));
    EXPECT_EQ(later, u"kept");
    EXPECT_EQ(size, 2);
    EXPECT_EQ(left, 3);
    EXPECT_THAT(test::read_file(file), testing::HasSubstr("<!-- kept by hand -->"));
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
    EXPECT_FALSE(xml_load_for_rewrite(u"%app_path%/s.xml"));
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
    EXPECT_THAT(said, testing::HasSubstr("s.xml"));
    EXPECT_TRUE(test::read_file(file) == before);
    EXPECT_TRUE(xml_load_for_rewrite(u"%app_path%/missing.xml"));
}

} // namespace
} // namespace liba
