#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace liba {

/// Attributes by name, in the order in which they are to be written.
using XmlAttributes = std::vector<std::pair<std::u16string, std::u16string>>;

enum class XmlTextFault {
    NotXml,
    OtherElement, ///< The document element has another name.
};

/// The bytes of an XML file whose document element is named `element`, with these attributes given
/// to that element in the file's own text. A person may have written the file, in any encoding and
/// layout, so everything else stays byte for byte as it was: an attribute that has its value
/// already stays as it was written, and the file grows by no more than what changed. A new
/// attribute follows the last, in the layout of a new file; a character that the file's encoding
/// lacks is written as a character reference.
[[nodiscard]] std::variant<std::string, XmlTextFault>
with_attributes(std::string_view bytes, std::u16string_view element,
                const XmlAttributes& attributes);

} // namespace liba
