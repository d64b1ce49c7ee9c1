#include "base/settings/xml_text.h"

#include "platform/text/unicode.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <optional>

namespace liba {
namespace {

constexpr size_t npos = std::string_view::npos;

/// How a new character is written into the file.
enum class Spelling {
    Utf8,
    Latin1,
    Ascii, ///< For any other encoding that a declaration names: each other character by reference.
    Units, ///< As a code unit of UTF-16 or UTF-32 (a pair of them beyond the first plane).
};

/// The file's text, unit by unit: a byte, or one of UTF-16 or UTF-32. Markup is all ASCII, and no
/// unit of another character equals an ASCII one, so the markup is found among the units as they
/// lie, without decoding the text.
class Units {
public:
    Units(std::string_view bytes, pugi::xml_encoding encoding)
        : bytes_(bytes)
    {
        using enum pugi::xml_encoding;
        width_ = encoding == encoding_utf16_le || encoding == encoding_utf16_be   ? 2
                 : encoding == encoding_utf32_le || encoding == encoding_utf32_be ? 4
                                                                                  : 1;
        is_big_endian_ = encoding == encoding_utf16_be || encoding == encoding_utf32_be;
        spelling_ = width_ > 1                         ? Spelling::Units
                    : encoding == encoding_latin1      ? Spelling::Latin1
                    : names_other_encoding(declared()) ? Spelling::Ascii
                                                       : Spelling::Utf8;
    }

    [[nodiscard]] size_t size() const { return bytes_.size() / width_; }
    [[nodiscard]] size_t byte(size_t unit) const { return unit * width_; }

    /// 0 beyond the end.
    [[nodiscard]] char32_t operator[](size_t at) const
    {
        if (at >= size())
            return 0;
        char32_t unit = 0;
        for (size_t i = 0; i < width_; ++i) {
            const size_t from_top = is_big_endian_ ? i : width_ - 1 - i;
            unit = unit << 8 | static_cast<unsigned char>(bytes_[at * width_ + from_top]);
        }
        return unit;
    }

    [[nodiscard]] bool has(size_t at, std::string_view ascii) const
    {
        for (size_t i = 0; i < ascii.size(); ++i) {
            if ((*this)[at + i] != static_cast<unsigned char>(ascii[i]))
                return false;
        }
        return true;
    }

    [[nodiscard]] size_t find(size_t from, std::string_view ascii) const
    {
        for (size_t at = from; at + ascii.size() <= size(); ++at) {
            if (has(at, ascii))
                return at;
        }
        return npos;
    }

    [[nodiscard]] size_t find(size_t from, char32_t unit) const
    {
        for (size_t at = from; at < size(); ++at) {
            if ((*this)[at] == unit)
                return at;
        }
        return npos;
    }

    /// Where the first line ends, as the file ends its lines; LF when it has no line end.
    [[nodiscard]] std::string line_end() const
    {
        for (size_t at = 0; at < size(); ++at) {
            if ((*this)[at] == '\r')
                return (*this)[at + 1] == '\n' ? "\r\n" : "\r";
            if ((*this)[at] == '\n')
                return "\n";
        }
        return "\n";
    }

    void append_ascii(std::string& out, std::string_view ascii) const
    {
        for (const char character : ascii)
            append_unit(out, static_cast<unsigned char>(character));
    }

    void append(std::string& out, char32_t code) const
    {
        constexpr char32_t last_latin1 = 0xFF;
        constexpr char32_t last_ascii = 0x7F;
        constexpr char32_t first_supplementary = 0x10000;
        if (spelling_ == Spelling::Units && (width_ == 4 || code < first_supplementary)) {
            append_unit(out, code);
        } else if (spelling_ == Spelling::Units) {
            for (const char16_t unit : platform::from_utf8(utf8(code)))
                append_unit(out, unit);
        } else if (spelling_ == Spelling::Utf8) {
            out += utf8(code);
        } else if (code <= (spelling_ == Spelling::Latin1 ? last_latin1 : last_ascii)) {
            out += static_cast<char>(code);
        } else {
            append_reference(out, code);
        }
    }

    void append_reference(std::string& out, char32_t code) const
    {
        append_ascii(out, "&#" + std::to_string(code) + ';');
    }

private:
    static std::string utf8(char32_t code)
    {
        std::u16string units;
        if (code >= 0x10000) {
            units += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(code);
        }
        return platform::to_utf8(units);
    }

    /// The encoding that the XML declaration names; empty when it names none.
    [[nodiscard]] std::string declared() const
    {
        const size_t start = bytes_.starts_with("\xEF\xBB\xBF") ? 3 : 0;
        if (!bytes_.substr(start).starts_with("<?xml"))
            return {};
        const std::string_view declaration = bytes_.substr(start, bytes_.find("?>") - start);
        const size_t name = declaration.find("encoding");
        const size_t open = declaration.find_first_of("\"'", name);
        if (name == npos || open == npos)
            return {};
        const size_t close = declaration.find(declaration[open], open + 1);
        return std::string(declaration.substr(open + 1, close - open - 1));
    }

    static bool names_other_encoding(std::string name)
    {
        std::ranges::transform(name, name.begin(), [](char c) { return std::tolower(c); });
        return !name.empty() && name != "utf-8" && name != "utf8";
    }

    void append_unit(std::string& out, char32_t unit) const
    {
        for (size_t i = 0; i < width_; ++i) {
            const size_t shift = 8 * (is_big_endian_ ? width_ - 1 - i : i);
            out += static_cast<char>(unit >> shift & 0xFF);
        }
    }

    std::string_view bytes_;
    size_t width_ = 1;
    bool is_big_endian_ = false;
    Spelling spelling_ = Spelling::Utf8;
};

bool is_blank(char32_t unit)
{
    return unit == ' ' || unit == '\t' || unit == '\n' || unit == '\r';
}

size_t skip_blanks(const Units& text, size_t at)
{
    while (at < text.size() && is_blank(text[at]))
        ++at;
    return at;
}

/// Behind the end of what begins at `at` and ends with `end`; npos when it doesn't end.
size_t behind(const Units& text, size_t at, std::string_view end)
{
    const size_t found = text.find(at, end);
    return found == npos ? npos : found + end.size();
}

/// Behind the document type declaration at `at`, with the declarations inside its brackets.
size_t behind_doctype(const Units& text, size_t at)
{
    bool is_inside = false;
    for (size_t next = at + 2; next < text.size(); ++next) {
        if (is_inside && text.has(next, "<!--"))
            next = behind(text, next + 4, "-->") - 1;
        else if (is_inside && text.has(next, "<?"))
            next = behind(text, next + 2, "?>") - 1;
        else if (text[next] == '"' || text[next] == '\'')
            next = text.find(next + 1, text[next]);
        else if (text[next] == '[' || text[next] == ']')
            is_inside = text[next] == '[';
        else if (text[next] == '>' && !is_inside)
            return next + 1;
        if (next >= text.size())
            return npos;
    }
    return npos;
}

/// Where the document element begins: its '<'.
std::optional<size_t> document_element(const Units& text)
{
    constexpr char32_t byte_order_mark = 0xFEFF;
    size_t at = text[0] == byte_order_mark ? 1 : text.has(0, "\xEF\xBB\xBF") ? 3 : 0;
    while (at != npos) {
        at = skip_blanks(text, at);
        if (text.has(at, "<?"))
            at = behind(text, at + 2, "?>");
        else if (text.has(at, "<!--"))
            at = behind(text, at + 4, "-->");
        else if (text.has(at, "<!"))
            at = behind_doctype(text, at);
        else if (text[at] == '<')
            return at;
        else
            return std::nullopt;
    }
    return std::nullopt;
}

struct Attribute {
    size_t blanks = 0; ///< Where the blanks before it begin.
    size_t name = 0;
    size_t value = 0;
    size_t value_end = 0; ///< Its closing quote.
};

struct StartTag {
    size_t name_end = 0;
    std::vector<Attribute> attributes;
};

std::optional<StartTag> read_start_tag(const Units& text, size_t at)
{
    StartTag tag;
    tag.name_end = at + 1;
    while (tag.name_end < text.size() && !is_blank(text[tag.name_end]) &&
           text[tag.name_end] != '/' && text[tag.name_end] != '>')
        ++tag.name_end;
    for (size_t next = tag.name_end;;) {
        Attribute attribute{.blanks = next, .name = skip_blanks(text, next)};
        if (attribute.name >= text.size())
            return std::nullopt;
        if (text[attribute.name] == '/' || text[attribute.name] == '>')
            return tag;
        const size_t equals = text.find(attribute.name, '=');
        const size_t quote = equals == npos ? npos : skip_blanks(text, equals + 1);
        if (attribute.name == next || quote == npos || (text[quote] != '"' && text[quote] != '\''))
            return std::nullopt;
        attribute.value = quote + 1;
        attribute.value_end = text.find(attribute.value, text[quote]);
        if (attribute.value_end == npos)
            return std::nullopt;
        tag.attributes.push_back(attribute);
        next = attribute.value_end + 1;
    }
}

/// The value as an attribute holds it between `quote`s, read back as it is given.
std::string spell_value(const Units& text, std::u16string_view value, char32_t quote)
{
    std::string out;
    while (!value.empty()) {
        const char32_t code = platform::take_code_point(value);
        if (code == '&')
            text.append_ascii(out, "&amp;");
        else if (code == '<')
            text.append_ascii(out, "&lt;");
        else if (code == '>')
            text.append_ascii(out, "&gt;");
        else if (code == quote)
            text.append_ascii(out, code == '"' ? "&quot;" : "&apos;");
        else if (code < ' ')
            text.append_reference(out, code); // Else a reader would take it for a blank.
        else
            text.append(out, code);
    }
    return out;
}

struct Edit {
    size_t from = 0; ///< In units.
    size_t to = 0;
    std::string bytes;
};

pugi::xml_parse_result parse(pugi::xml_document& document, std::string_view bytes)
{
    // As the file is read, so that a value is compared with what the program took from it.
    return document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default,
                                pugi::encoding_auto);
}

/// What goes before an attribute that follows the last: the blanks before the last one, or else
/// the layout of a new file.
std::string blanks_for_new(const Units& text, std::string_view bytes, const StartTag& tag)
{
    if (tag.attributes.empty())
        return text.line_end() + "    ";
    const Attribute& last = tag.attributes.back();
    return std::string(bytes.substr(text.byte(last.blanks), text.byte(last.name - last.blanks)));
}

std::string spell_attribute(const Units& text, std::u16string_view name, std::u16string_view value)
{
    std::string out;
    while (!name.empty())
        text.append(out, platform::take_code_point(name));
    text.append_ascii(out, "=\"");
    out += spell_value(text, value, '"');
    text.append_ascii(out, "\"");
    return out;
}

/// The edits that give the start tag the attributes, in the order in which they are to be made.
std::vector<Edit> plan(const Units& text, std::string_view bytes, const StartTag& tag,
                       const XmlAttributes& held, const XmlAttributes& attributes)
{
    std::vector<Edit> edits;
    Edit added;
    added.from = added.to =
        tag.attributes.empty() ? tag.name_end : tag.attributes.back().value_end + 1;
    const std::string blanks = blanks_for_new(text, bytes, tag);
    for (const auto& attribute : attributes) {
        const auto found =
            std::ranges::find(held, attribute.first, &XmlAttributes::value_type::first);
        if (found == held.end()) {
            added.bytes += blanks + spell_attribute(text, attribute.first, attribute.second);
        } else if (found->second != attribute.second) {
            const Attribute& place = tag.attributes[found - held.begin()];
            edits.push_back({place.value, place.value_end,
                             spell_value(text, attribute.second, text[place.value_end])});
        }
    }
    if (!added.bytes.empty())
        edits.push_back(std::move(added));
    // From the back, so that each leaves the places of the others as they were.
    std::ranges::sort(edits, [](const Edit& a, const Edit& b) { return a.from > b.from; });
    return edits;
}

/// The document element as a reader takes it: its name, its attributes and the encoding that the
/// file is read in.
struct Read {
    std::u16string element;
    XmlAttributes attributes;
    pugi::xml_encoding encoding = pugi::encoding_auto;
};

/// Nothing when the bytes aren't XML. Only what is needed is kept: the nodes of a deep file take
/// many times its size.
std::optional<Read> read(std::string_view bytes)
{
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = parse(document, bytes);
    if (!parsed)
        return std::nullopt;
    const pugi::xml_node root = document.document_element();
    Read result{platform::from_utf8(root.name()), {}, parsed.encoding};
    for (const pugi::xml_attribute attribute : root.attributes())
        result.attributes.emplace_back(platform::from_utf8(attribute.name()),
                                       platform::from_utf8(attribute.value()));
    return result;
}

} // namespace

std::variant<std::string, XmlTextFault> with_attributes(std::string_view bytes,
                                                        std::u16string_view element,
                                                        const XmlAttributes& attributes)
{
    const auto held = read(bytes);
    if (!held)
        return XmlTextFault::NotXml;
    if (held->element != element)
        return XmlTextFault::OtherElement;

    const Units text(bytes, held->encoding);
    const auto at = document_element(text);
    const auto tag = at ? read_start_tag(text, *at) : std::nullopt;
    if (!tag || tag->attributes.size() != held->attributes.size())
        return XmlTextFault::NotXml;

    const std::vector<Edit> edits = plan(text, bytes, *tag, held->attributes, attributes);
    std::string result(bytes);
    for (const Edit& edit : edits)
        result.replace(text.byte(edit.from), text.byte(edit.to - edit.from), edit.bytes);

    // The markup was read above by no parser: what was made of it is read back to make sure.
    XmlAttributes expected = held->attributes;
    for (const auto& attribute : attributes) {
        const auto found =
            std::ranges::find(expected, attribute.first, &XmlAttributes::value_type::first);
        if (found == expected.end())
            expected.push_back(attribute);
        else
            found->second = attribute.second;
    }
    const auto written = edits.empty() ? held : read(result);
    if (!written || written->element != element || written->attributes != expected)
        return XmlTextFault::NotXml;
    return result;
}

} // namespace liba
