#pragma once

#include "base/settings/xml_text.h"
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

/// Replaces the file whole or not at all, with the document laid out as a new file.
bool xml_save(const XmlNode& document, std::u16string_view path);

/// A file that the program writes again and again, such as the settings, and that a person may
/// have written too: the attributes that the program gives its document element go into the file's
/// own text, in its own encoding, and everything else stays byte for byte as it was (see
/// `with_attributes`). Where there is no file, or nothing but blanks in it, a new one is written.
class XmlRewrite {
public:
    /// Nothing when the file can't be read whole, isn't XML, or has another document element: it
    /// must then be left as it is, which is said once on standard error.
    [[nodiscard]] static std::optional<XmlRewrite> load(std::u16string_view path,
                                                        std::u16string_view element);

    void set_attribute_text(std::u16string_view name, std::u16string_view text);

    template <Printable T>
    void set_attribute(std::u16string_view name, const T& value)
    {
        set_attribute_text(name, chars_of(value));
    }

    /// Replaces the file whole or not at all. A file that would then be too large to be read again
    /// is left as it is, which is said once.
    bool save() const;

private:
    XmlRewrite(std::u16string path, std::u16string element, std::string content)
        : path_(std::move(path))
        , element_(std::move(element))
        , content_(std::move(content))
    {}

    std::u16string path_;
    std::u16string element_;
    std::string content_; ///< Empty for a new file.
    XmlAttributes attributes_;
};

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
