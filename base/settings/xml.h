#pragma once

#include "base/text/convert.h"

#include <pugixml.hpp>

#include <memory>
#include <optional>

namespace liba {

/// A document or one of its elements; it keeps the document alive. Every operation on a null node
/// fails quietly, so the reader of a broken file simply keeps its defaults.
struct XmlNode {
    std::shared_ptr<pugi::xml_document> document;
    pugi::xml_node node;

    explicit operator bool() const { return !node.empty(); }
};

/// Null when the document is missing or malformed.
[[nodiscard]] XmlNode xml_load(std::u16string_view path);
[[nodiscard]] XmlNode xml_parse(std::u16string_view text);

[[nodiscard]] XmlNode xml_new_document();

/// The document that the file holds, to be changed and saved again, so that whatever else the file
/// holds is kept; a new one where there is no file, or nothing but blanks in it. Null when the
/// file can't be read whole, or isn't XML: it must then be left as it is, which is said once on
/// standard error.
[[nodiscard]] XmlNode xml_load_for_rewrite(std::u16string_view path);

/// Replaces the file whole or not at all.
bool xml_save(const XmlNode& document, std::u16string_view path);

/// The first child of exactly this name.
[[nodiscard]] XmlNode xml_child(const XmlNode& parent, std::u16string_view name);
XmlNode xml_add_child(const XmlNode& parent, std::u16string_view name);

[[nodiscard]] std::optional<std::u16string> xml_attribute_text(const XmlNode& element,
                                                               std::u16string_view name);
void xml_set_attribute_text(const XmlNode& element, std::u16string_view name,
                            std::u16string_view text);

/// False when the attribute is missing, or when `convert` can't read it.
template <typename T>
bool xml_get_attribute(const XmlNode& element, std::u16string_view name, T& out)
{
    const auto text = xml_attribute_text(element, name);
    return text && convert(*text, out);
}

template <Printable T>
void xml_set_attribute(const XmlNode& element, std::u16string_view name, const T& value)
{
    xml_set_attribute_text(element, name, chars_of(value));
}

} // namespace liba
