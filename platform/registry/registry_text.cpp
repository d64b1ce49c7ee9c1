#include "platform/registry/registry_text.h"

#include "platform/text/lines.h"
#include "platform/text/numbers.h"
#include "platform/text/unicode.h"

#include <algorithm>

namespace platform {
namespace {

constexpr std::string_view default_value_name = "@";
constexpr std::string_view heading =
    "; The device's registry. Below each [key] stand its values: Name = 1, or Name = \"text\".\n"
    "; @ is the key's default value. A text runs from the first quote of its line to the last.\n";

bool is_enclosed(std::string_view text, char open, char close)
{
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

void parse_assignment(std::string_view line, RegistryValues& values)
{
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return;
    const auto name = trim(line.substr(0, equals));
    if (auto value = parse_value(trim(line.substr(equals + 1))))
        values[name == default_value_name ? u"" : from_utf8(name)] = std::move(*value);
}

std::string format_value(const RegistryValue& value)
{
    if (const auto* number = std::get_if<std::uint32_t>(&value))
        return std::to_string(*number);
    return '"' + to_utf8(std::get<std::u16string>(value)) + '"';
}

} // namespace

bool LessIgnoringCase::operator()(std::u16string_view a, std::u16string_view b) const
{
    return std::ranges::lexicographical_compare(a, b, {}, to_lower, to_lower);
}

RegistryKeys parse_registry(std::string_view text)
{
    RegistryKeys keys;
    RegistryValues* current = nullptr;
    for (std::string_view line : split_lines(text)) {
        line = trim(line);
        if (line.starts_with('['))
            current = is_enclosed(line, '[', ']') ? &keys[inside(line)] : nullptr;
        else if (current && !line.starts_with(';'))
            parse_assignment(line, *current);
    }
    return keys;
}

std::string format_registry(const RegistryKeys& keys)
{
    std::string text(heading);
    for (const auto& [key, values] : keys) {
        text += "\n[" + to_utf8(key) + "]\n";
        for (const auto& [name, value] : values) {
            text += name.empty() ? std::string(default_value_name) : to_utf8(name);
            text += " = " + format_value(value) + '\n';
        }
    }
    return text;
}

} // namespace platform
