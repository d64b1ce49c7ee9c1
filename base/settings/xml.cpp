/*
 * Loads, builds and saves small XML settings files with pugixml. The free functions work on
 * XmlNode, which pairs a node with a shared hold on its document, so that a node keeps its whole
 * tree alive. XmlRewrite instead edits the attributes of one top element within existing text:
 * load() checks that the file can be edited, set_attribute_text() collects the changes, and save()
 * works them into the loaded text, or lays out a new document if that was blank.
 */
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

platform::ReportOnce report_not_kept;
platform::ReportOnce report_too_large;

bool is_blank(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

std::string layout(const XmlNode& document)
{
    std::ostringstream text;
    // Each attribute gets a line of its own. pugixml writes UTF-8 here and adds a declaration when
    // the document has none.
    document.document->save(text, "    ", pugi::format_indent | pugi::format_indent_attributes);
    return text.str();
}

XmlNode parse(std::string_view bytes, pugi::xml_encoding encoding,
              unsigned options = pugi::parse_default)
{
    XmlNode root = xml_new_document();
    // load_buffer copies the bytes, so they need not outlive this call. After a failure the tree
    // may be partly built, and is dropped.
    if (!root.document->load_buffer(bytes.data(), bytes.size(), options, encoding))
        return {};
    return {root.document, root.document->root()};
}

} // namespace

XmlNode xml_load(std::u16string_view path)
{
    const auto file = platform::read_kept_file(system_path(path), largest_file);
    // Any state but Read gives the same empty node as bad XML, so the caller can't tell them
    // apart.
    return file.state == platform::KeptFile::State::Read ? parse(file.content, pugi::encoding_auto)
                                                         : XmlNode();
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
    // A node below the root is refused, since layout() would write its whole document. An empty
    // XmlNode is refused too, before its null document is used.
    if (document.node.type() != pugi::node_document)
        return false;
    return platform::replace_file(system_path(path), layout(document));
}

std::optional<XmlRewrite> XmlRewrite::load(std::u16string_view path, std::u16string_view element)
{
    std::u16string device_path = system_path(path);
    auto file = platform::read_kept_file(device_path, largest_file);
    if (!file.may_rewrite())
        return std::nullopt;
    // The content is handed on as empty even if it held spaces, since save() tells a new file by
    // that.
    if (is_blank(file.content)) {
        report_not_kept.mended(device_path);
        return XmlRewrite(std::move(device_path), std::u16string(element), {});
    }
    // A trial edit that changes no attribute shows now, before anything is collected, whether
    // save() could edit this text.
    const auto kept = with_attributes(file.content, element, {});
    if (std::holds_alternative<std::string>(kept)) {
        report_not_kept.mended(device_path);
        return XmlRewrite(std::move(device_path), std::u16string(element), std::move(file.content));
    }
    // A rewrite could keep nothing of what a person wrote there, or would add a second document
    // element, and the file would no longer be XML.
    const std::string why = std::get<XmlTextFault>(kept) == XmlTextFault::NotXml
                                ? " is not XML that can be read"
                                : " holds no " + to_utf8(element) + " element at its top";
    report_not_kept(device_path, to_utf8(device_path) + why +
                                     ", so it is left as it is and nothing is saved in it");
    return std::nullopt;
}

void XmlRewrite::set_attribute_text(std::u16string_view name, std::u16string_view text)
{
    // The last text set for a name wins, and the name keeps its first place in the order.
    const auto held = std::ranges::find(attributes_, name, &XmlAttributes::value_type::first);
    if (held != attributes_.end())
        held->second = text;
    else
        attributes_.emplace_back(name, text);
}

bool XmlRewrite::save() const
{
    std::string bytes;
    if (content_.empty()) {
        const XmlNode document = xml_new_document();
        const XmlNode element = xml_add_child(document, element_);
        for (const auto& [name, text] : attributes_)
            xml_set_attribute_text(element, name, text);
        bytes = layout(document);
    } else {
        // The loaded text stays as it was, so a second save applies all the collected attributes
        // to it afresh.
        auto edited = with_attributes(content_, element_, attributes_);
        if (!std::holds_alternative<std::string>(edited))
            return false;
        bytes = std::move(std::get<std::string>(edited));
    }
    // This is the limit that load() reads by, so a file that is saved doesn't outgrow it. A result
    // of exactly 1,048,576 bytes still passes.
    if (std::ssize(bytes) > largest_file) {
        report_too_large(path_, to_utf8(path_) + " would grow past " +
                                    std::to_string(largest_file) +
                                    " bytes, so no more is saved in it");
        return false;
    }
    report_too_large.mended(path_);
    return platform::replace_file(path_, bytes);
}

XmlNode xml_child(const XmlNode& parent, std::u16string_view name)
{
    // A missing child gives a null node, on which pugixml's calls do nothing, so lookups can be
    // chained without a check.
    return {parent.document, parent.node.child(to_utf8(name).c_str())};
}

XmlNode xml_add_child(const XmlNode& parent, std::u16string_view name)
{
    // The copy is a mere handle to the same node, needed because append_child is not const.
    pugi::xml_node node = parent.node;
    return {parent.document, node.append_child(to_utf8(name).c_str())};
}

std::optional<std::u16string> xml_attribute_text(const XmlNode& element, std::u16string_view name)
{
    const pugi::xml_attribute attribute = element.node.attribute(to_utf8(name).c_str());
    // Keeps a missing attribute apart from an empty one, which gives an empty string.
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
    // An attribute that exists is reused, since XML allows a name only once in an element.
    if (!attribute)
        attribute = node.append_attribute(utf8_name.c_str());
    attribute.set_value(to_utf8(text).c_str());
}

} // namespace liba
