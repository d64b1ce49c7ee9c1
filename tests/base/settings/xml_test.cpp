#include "base/settings/xml.h"
#include "support/scratch_device.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace liba
