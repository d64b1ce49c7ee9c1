/*
 * Turns the registry's text into nested maps and back, and edits the text in place. read_line
 * alone decides what a line means: parse_registry builds the maps from it, find_place finds the
 * spot for an edit with it, and reads_as tests with it whether a new line would read back as
 * meant. RegistryText keeps the text and the maps side by side, so a change has to go into both.
 * The helpers pass views into the text around, and those end with its next change.
 */
#include "platform/registry/registry_text.h"

#include "platform/text/lines.h"
#include "platform/text/numbers.h"
#include "platform/text/unicode.h"

#include <algorithm>

namespace platform {
namespace {

constexpr std::string_view default_value_name = "@";
// Each line starts with ';', so read_line passes it over although it holds '[' and '='.
constexpr std::string_view heading =
    "; The device's registry. Below each [key] stand its values: Name = 1, or Name = \"text\".\n"
    "; @ is the key's default value. A text runs from the first quote of its line to the last.\n";

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

/// The lines of the text, each without its line end: CR LF, LF or CR, as the editor that wrote it
/// ends its lines.
std::vector<std::string_view> lines_of(std::string_view text)
{
    // Left in place, the mark would be part of the first line, and a heading there would not start
    // with '['.
    if (text.starts_with(byte_order_mark))
        text.remove_prefix(byte_order_mark.size());
    std::vector<std::string_view> lines;
    while (true) {
        const size_t end = text.find_first_of("\r\n");
        // Text that ends with a line end gives one more, empty line: "a\n" gives "a" and "".
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            return lines;
        text.remove_prefix(end + (text.substr(end, 2) == "\r\n" ? 2 : 1));
    }
}

/// The line end that begins at `at`, or nothing.
std::string_view line_end_at(std::string_view text, size_t at)
{
    // substr throws when it starts beyond the end, so a later position is taken as the end and
    // gives an empty view.
    const std::string_view rest = text.substr(std::min(at, text.size()));
    if (rest.starts_with("\r\n"))
        return rest.substr(0, 2);
    return rest.substr(0, rest.starts_with('\r') || rest.starts_with('\n') ? 1 : 0);
}

/// The line end of the text's first line; LF when it has none.
std::string_view first_line_end(std::string_view text)
{
    const size_t end = text.find_first_of("\r\n");
    return end == std::string_view::npos ? "\n" : line_end_at(text, end);
}

/// What the reader takes from one line.
struct Line {
    // BrokenKey starts with '[' but lacks the ']' at its end. It is kept apart from Other because
    // it ends the key above it; otherwise the values below it would go to the wrong key.
    enum class Kind { Other, Key, BrokenKey, Value };

    Kind kind = Kind::Other;
    std::u16string name; ///< Of the key or the value.
    RegistryValue value;
};

bool is_enclosed(std::string_view text, char open, char close)
{
    // At least two characters, or a lone quote would count as both the opening and the closing
    // one. inside relies on this when it subtracts 2 from the size.
    return text.size() >= 2 && text.front() == open && text.back() == close;
}

std::u16string inside(std::string_view enclosed)
{
    return from_utf8(enclosed.substr(1, enclosed.size() - 2));
}

std::optional<RegistryValue> parse_value(std::string_view text)
{
    if (is_enclosed(text, '"', '"'))
        return inside(text);

    return parse_number<std::uint32_t>(text);
}

Line read_line(std::string_view line)
{
    line = trim(line);
    if (line.starts_with('['))
        return is_enclosed(line, '[', ']') ? Line{Line::Kind::Key, inside(line), {}}
                                           : Line{Line::Kind::BrokenKey, {}, {}};
    // The first '=' divides the line, so a text may hold others: a = "b=c" gives the name a and
    // the text b=c.
    const size_t equals = line.find('=');
    if (line.starts_with(';') || equals == std::string_view::npos)
        return {};
    const auto name = trim(line.substr(0, equals));
    auto value = parse_value(trim(line.substr(equals + 1)));
    if (!value)
        return {};
    return {Line::Kind::Value, name == default_value_name ? u"" : from_utf8(name),
            std::move(*value)};
}

std::string format_value(const RegistryValue& value)
{
    if (const auto* number = std::get_if<std::uint32_t>(&value))
        return std::to_string(*number);
    return '"' + to_utf8(std::get<std::u16string>(value)) + '"';
}

std::string format_key(std::u16string_view key)
{
    return '[' + to_utf8(key) + ']';
}

std::string format_assignment(std::u16string_view name, const RegistryValue& value)
{
    return (name.empty() ? std::string(default_value_name) : to_utf8(name)) + " = " +
           format_value(value);
}

/// Whether `text` is one line that the reader takes as `expected`.
bool reads_as(std::string_view text, const Line& expected)
{
    // read_line takes whatever it is given as one line, so it would not notice a line break inside
    // a text, which splits the line when the whole registry is read.
    if (text.find_first_of("\r\n") != std::string_view::npos)
        return false;
    // This refuses what the format can't hold: the name "@" comes back as the empty name, and a
    // name that starts with ';' comes back as a comment.
    const Line line = read_line(text);
    return line.kind == expected.kind && line.name == expected.name && line.value == expected.value;
}

bool equal_names(std::u16string_view a, std::u16string_view b)
{
    // The maps treat two names as one by this same rule, so a search in the text and a lookup in
    // the maps agree.
    return !LessIgnoringCase()(a, b) && !LessIgnoringCase()(b, a);
}

/// Where a change of one value goes in the text.
struct Place {
    /// Just behind the first heading of the key, and its line break; npos when there is none.
    size_t behind_key = std::string_view::npos;
    std::string_view line_break; ///< The heading's, or else the text's.
    /// The line that gave the value, without its line break; empty when there is none.
    std::string_view value_line;
};

// Follows keys through the text by the same rules as parse_registry. It keeps the first heading,
// but the last matching value line: a later value overrides an earlier one in the maps, so
// replacing the earlier line would not change what is read.
Place find_place(std::string_view text, std::u16string_view key, std::u16string_view name)
{
    Place place{.line_break = first_line_end(text)};
    bool is_in_key = false;
    for (const std::string_view line : lines_of(text)) {
        const Line read = read_line(line);
        if (read.kind == Line::Kind::Key || read.kind == Line::Kind::BrokenKey)
            is_in_key = read.kind == Line::Kind::Key && equal_names(read.name, key);
        if (read.kind == Line::Kind::Key && is_in_key &&
            place.behind_key == std::string_view::npos) {
            // The line is a view into `text`, so the pointers give its offset, with a byte order
            // mark counted in.
            const size_t end = line.data() + line.size() - text.data();
            const std::string_view line_end = line_end_at(text, end);
            place.behind_key = end + line_end.size();
            if (!line_end.empty())
                place.line_break = line_end;
        }
        if (read.kind == Line::Kind::Value && is_in_key && equal_names(read.name, name))
            place.value_line = line;
    }
    return place;
}

} // namespace

bool LessIgnoringCase::operator()(std::u16string_view a, std::u16string_view b) const
{
    // Keys are nearly all ASCII, and a map of many keys compares them a lot.
    constexpr auto fold = [](char16_t character) {
        if (character >= 0x80)
            return to_lower(character);
        return character >= u'A' && character <= u'Z' ? static_cast<char16_t>(character + 0x20)
                                                      : character;
    };
    return std::ranges::lexicographical_compare(a, b, {}, fold, fold);
}

RegistryKeys parse_registry(std::string_view text)
{
    RegistryKeys keys;
    // Null before the first heading and after a broken one, where values are dropped. The pointer
    // stays good while keys are added, since std::map doesn't move its elements.
    RegistryValues* current = nullptr;
    for (const std::string_view text_line : lines_of(text)) {
        Line line = read_line(text_line);
        // A heading that comes again, in upper or lower case, continues the same key.
        if (line.kind == Line::Kind::Key)
            current = &keys[std::move(line.name)];
        else if (line.kind == Line::Kind::BrokenKey)
            current = nullptr;
        else if (line.kind == Line::Kind::Value && current)
            (*current)[std::move(line.name)] = std::move(line.value);
    }
    return keys;
}

std::string format_registry(const RegistryKeys& keys)
{
    std::string text(heading);
    for (const auto& [key, values] : keys) {
        text += '\n' + format_key(key) + '\n';
        for (const auto& [name, value] : values)
            text += format_assignment(name, value) + '\n';
    }
    return text;
}

// keys_ is read from text_, since the parameter has been moved from. This needs text_ to be
// declared before keys_.
RegistryText::RegistryText(std::string text)
    : text_(std::move(text))
    , keys_(parse_registry(text_))
{}

bool RegistryText::add_key(std::u16string_view key)
{
    if (keys_.contains(key))
        return true;
    const std::string line = format_key(key);
    if (!reads_as(line, {Line::Kind::Key, std::u16string(key), {}}))
        return false;

    // A copy, because the view may point into text_, which changes below.
    const std::string line_break(first_line_end(text_));
    if (text_.empty())
        text_ = heading;
    else if (line_end_at(text_, text_.size() - 1).empty())
        text_ += line_break;
    // The first break makes an empty line above the heading, as the last line has been ended by
    // now.
    text_ += line_break + line + line_break;
    keys_.try_emplace(std::u16string(key));
    return true;
}

bool RegistryText::set_value(std::u16string_view key, std::u16string_view name,
                             const RegistryValue& value)
{
    const std::string line = format_assignment(name, value);
    // The line is tested before add_key runs, so a value that can't be written leaves no new,
    // empty key behind.
    if (!reads_as(line, {Line::Kind::Value, std::u16string(name), value}) || !add_key(key))
        return false;

    const Place place = find_place(text_, key, name);
    const std::string line_break(place.line_break);
    // A line that gives a value holds at least an '=', so an empty view can only mean that there
    // is none.
    if (!place.value_line.empty()) {
        text_.replace(place.value_line.data() - text_.data(), place.value_line.size(), line);
    } else if (place.behind_key == text_.size() && line_end_at(text_, text_.size() - 1).empty()) {
        // The heading ends the text without a line break, so one must come first, or the result
        // would be [Key]Name = 1 on one line.
        text_ += line_break + line + line_break;
    } else {
        text_.insert(place.behind_key, line + line_break);
    }
    keys_.find(key)->second[std::u16string(name)] = value;
    return true;
}

} // namespace platform
