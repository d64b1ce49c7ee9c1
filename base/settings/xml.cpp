#include "base/settings/xml.h"

#include "base/files/path.h"
#include "platform/device/device.h"
#include "platform/files/file.h"

#include <sstream>

namespace liba {
namespace {

using platform::to_utf8;

/// A settings file holds a dozen attributes, each at most a long path: some kilobytes. A larger
/// file is a stray one, and its elements could take twenty times its size in memory.
constexpr std::int64_t largest_file = 1 << 20;

/// All that a file holds, its declaration and comments too, so that a rewrite keeps them. Blanks
/// between elements are left out: a rewrite lays the file out afresh, and the same each time.
constexpr unsigned parse_everything = pugi::parse_full;

platform::ReportOnce report_not_xml;

XmlNode parse(std::string_view bytes, pugi::xml_encoding encoding,
              unsigned options = pugi::parse_default)
{
    XmlNode root = xml_new_document();
    if (!root.document->load_buffer(bytes.data(), bytes.size(), options, encoding))
        return {};
    return {root.document, root.document->root()};
}

} // namespace

XmlNode xml_load(std::u16string_view path)
{
    const auto file = platform::read_kept_file(system_path(path), largest_file);
    return file.state == platform::KeptFile::State::Read ? parse(file.content, pugi::encoding_auto)
                                                         : XmlNode();
}

XmlNode xml_load_for_rewrite(std::u16string_view path)
{
    const auto file = platform::read_kept_file(system_path(path), largest_file);
    if (!file.may_rewrite())
        return {};
    const std::u16string device_path = system_path(path);
    XmlNode document = parse(file.content, pugi::encoding_auto, parse_everything);
    if (document || file.content.find_first_not_of(" \t\r\n") == std::string::npos) {
        report_not_xml.mended(device_path);
        return document ? document : xml_new_document();
    }
    // A rewrite could keep nothing of what a person wrote there.
    report_not_xml(device_path, to_utf8(device_path) +
                                    " is not XML that can be read, so it is left as it is and "
                                    "nothing is saved in it");
    return {};
}

XmlNode xml_parse(std::u16string_view text)
{
    // The text is decoded already, whatever encoding its declaration may name.
    return parse(to_utf8(text), pugi::encoding_utf8);
}

XmlNode xml_new_document()
{
    const auto document = std::make_shared<pugi::xml_document>();
    return {document, document->root()};
}

bool xml_save(const XmlNode& document, std::u16string_view path)
{
    if (document.node.type() != pugi::node_document)
        return false;
    std::ostringstream text;
    document.document->save(text, "    ", pugi::format_indent | pugi::format_indent_attributes);
    return platform::replace_file(system_path(path), text.str());
}

XmlNode xml_child(const XmlNode& parent, std::u16string_view name)
{
    return {parent.document, parent.node.child(to_utf8(name).c_str())};
}

XmlNode xml_add_child(const XmlNode& parent, std::u16string_view name)
{
    pugi::xml_node node = parent.node;
    return {parent.document, node.append_child(to_utf8(name).c_str())};
}

std::optional<std::u16string> xml_attribute_text(const XmlNode& element, std::u16string_view name)
{
    const pugi::xml_attribute attribute = element.node.attribute(to_utf8(name).c_str());
    if (!attribute)
        return std::nullopt;
    return platform::from_utf8(attribute.value());
}

void xml_set_attribute_text(const XmlNode& element, std::u16string_view name,
                            std::u16string_view text)
{
    const std::string utf8_name = to_utf8(name);
    pugi::xml_node node = element.node;
    pugi::xml_attribute attribute = node.attribute(utf8_name.c_str());
    if (!attribute)
        attribute = node.append_attribute(utf8_name.c_str());
    attribute.set_value(to_utf8(text).c_str());
}

} // namespace liba
