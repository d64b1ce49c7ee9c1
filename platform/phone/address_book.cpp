#include "platform/phone/address_book.h"

#include "platform/files/file.h"
#include "platform/text/lines.h"
#include "platform/text/unicode.h"

#include <algorithm>
#include <charconv>

namespace platform {
namespace {

constexpr size_t npos = std::string_view::npos;

std::string upper_case(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    return upper;
}

/// One line of a card: [group.]NAME[;parameter...]:value
struct Property {
    explicit Property(std::string_view line);

    /// The parts of the value between its semicolons, decoded; at least `count` of them.
    [[nodiscard]] std::vector<std::u16string> fields(size_t count = 1) const;

    std::string name;
    std::string value;
    bool is_quoted_printable = false;
};

Property::Property(std::string_view line)
{
    bool is_quoted = false;
    const auto colon = std::ranges::find_if(line, [&is_quoted](char c) {
        is_quoted ^= c == '"';
        return c == ':' && !is_quoted;
    });
    if (colon == line.end())
        return;

    const std::string head = upper_case({line.begin(), colon});
    name = split(split(head, ';').front(), '.').back();
    value.assign(colon + 1, line.end());
    is_quoted_printable = head.find("QUOTED-PRINTABLE") != npos;
}

/// Version 2.1 leaves the character set to the exporter, and old ones use the ANSI code page.
std::u16string decode(std::string_view bytes)
{
    std::u16string text = from_utf8(bytes);
    return to_utf8(text) == bytes ? text : from_ansi(bytes);
}

/// Takes one byte from `text`, which may be written as "=XX".
char take_quoted_printable(std::string_view& text)
{
    auto byte = static_cast<unsigned char>(text.front());
    const bool is_escape = text.starts_with('=') && text.size() >= 3 &&
                           std::from_chars(&text[1], &text[1] + 2, byte, 16).ptr == &text[1] + 2;
    const char result = is_escape ? static_cast<char>(byte) : text.front();
    text.remove_prefix(is_escape ? 3 : 1);
    return result;
}

std::vector<std::u16string> Property::fields(size_t count) const
{
    std::vector<std::string> parts(1);
    for (std::string_view rest = value; !rest.empty();) {
        if (rest.starts_with(';')) {
            parts.emplace_back();
            rest.remove_prefix(1);
        } else if (rest.starts_with('\\') && rest.size() > 1) {
            parts.back() += rest[1] == 'n' || rest[1] == 'N' ? ' ' : rest[1];
            rest.remove_prefix(2);
        } else if (is_quoted_printable) {
            parts.back() += take_quoted_printable(rest);
        } else {
            parts.back() += rest.front();
            rest.remove_prefix(1);
        }
    }

    std::vector<std::u16string> decoded(std::max(count, parts.size()));
    std::ranges::transform(parts, decoded.begin(),
                           [](std::string_view part) { return decode(trim(part)); });
    return decoded;
}

/// A line goes on in the next one if that begins with a blank, or, in quoted-printable text, if it
/// ends with "=".
std::vector<Property> read_properties(std::string_view text)
{
    std::vector<std::string> lines;
    bool has_soft_breaks = false;
    for (const std::string_view line : split_lines(text)) {
        if (has_soft_breaks && lines.back().ends_with('=')) {
            lines.back().pop_back();
            lines.back() += line;
        } else if (!lines.empty() && (line.starts_with(' ') || line.starts_with('\t'))) {
            lines.back() += line.substr(1);
        } else {
            lines.emplace_back(line);
            has_soft_breaks = Property(line).is_quoted_printable;
        }
    }
    return {lines.begin(), lines.end()};
}

struct Card {
    void add(const Property& property);
    ContactItem finish();

    ContactItem item;
    std::u16string formatted_name;
};

void Card::add(const Property& property)
{
    if (property.name == "N") {
        const auto names = property.fields(2);
        item.last_name = names[0];
        item.first_name = names[1];
    } else if (property.name == "FN") {
        formatted_name = property.fields().front();
    } else if (property.name == "ORG") {
        item.company = property.fields().front();
    } else if (property.name == "TEL") {
        // In a "tel:" address, what follows a semicolon is an extension or the like.
        item.numbers.push_back(property.fields().front());
    }
}

ContactItem Card::finish()
{
    if (item.first_name.empty() && item.last_name.empty() && formatted_name != item.company)
        item.first_name = formatted_name;
    return std::move(item);
}

} // namespace

std::vector<ContactItem> read_address_book()
{
    return parse_vcards(read_whole_file(u"\\contacts.vcf").value_or(""));
}

std::vector<ContactItem> parse_vcards(std::string_view text)
{
    std::vector<ContactItem> items;
    std::optional<Card> card;
    for (const Property& property : read_properties(text)) {
        if (property.name == "BEGIN") {
            card = Card();
        } else if (card && property.name == "END") {
            items.push_back(card->finish());
            card.reset();
        } else if (card) {
            card->add(property);
        }
    }
    return items;
}

} // namespace platform
