#include "ui/skin/skin_image.h"

#include "base/files/binary.h"

#include <algorithm>
#include <utility>

namespace skinner {
namespace {

using std::int16_t;
using std::int32_t;
using std::size_t;
using std::uint16_t;
using std::uint32_t;
using std::uint8_t;

// Where the fields lie. Numbers are little-endian, and strings are UTF-16 that ends with a 0.

namespace header_field {
constexpr size_t magic = 0;
constexpr size_t tag = 8;
constexpr size_t forms = 72;
constexpr size_t kinds = 76;
constexpr size_t picture_count = 80;
constexpr size_t font_count = 84;
constexpr size_t string_list = 88;
constexpr size_t design_sizes = 92;
constexpr size_t devices = 476;
constexpr size_t end = 540;
} // namespace header_field

namespace node_field {
constexpr size_t left = 0;
constexpr size_t right = 4;
constexpr size_t name = 8;
constexpr size_t tables = 12; ///< For each, the offsets of its begin and of its end.
constexpr size_t end = 60;    ///< Only a form goes on.
constexpr size_t controls = 60;
constexpr size_t auto_count = 64;
constexpr size_t auto_controls = 68;
} // namespace node_field

/// An entry begins with the 16-bit offset of its name.
namespace entry_field {
constexpr size_t value = 2;
constexpr size_t aligned_value = 4;
constexpr size_t inner_start = 6;
constexpr size_t inner_end = 10;
constexpr size_t outer_end = 14;
constexpr size_t picture_number = 18;
constexpr size_t stretch = 19;
} // namespace entry_field

constexpr std::u16string_view magic = u"\u0421\u043A\u0438\u043D";
constexpr size_t unit = sizeof(char16_t);
constexpr size_t fixed_string_length = skin_limits::header_text + 1;
constexpr size_t design_size_row = 12;
constexpr size_t table_range_size = 8;
constexpr size_t auto_entry_size = 4;

std::uint64_t field(ElementNode node, size_t offset)
{
    return static_cast<std::uint64_t>(node) + offset;
}

} // namespace

SkinImage::SkinImage(std::vector<std::byte> bytes)
    : bytes_(std::move(bytes))
    , header_(read_header())
{}

bool SkinImage::holds(Offset offset, Offset size) const
{
    return offset + size <= bytes_.size();
}

template <typename Number>
Number SkinImage::number(Offset offset) const
{
    return holds(offset, sizeof(Number)) ? liba::load_le<Number>(bytes_, offset) : 0;
}

template <typename Number>
Point SkinImage::point(Offset offset) const
{
    return {number<Number>(offset), number<Number>(offset + sizeof(Number))};
}

std::optional<std::u16string> SkinImage::string(Offset offset, size_t max_length) const
{
    for (std::u16string text; holds(offset, unit) && text.size() <= max_length; offset += unit) {
        const auto character = number<char16_t>(offset);
        if (character == 0)
            return text;
        text += character;
    }
    return std::nullopt;
}

std::optional<std::u16string> SkinImage::short_string(Offset offset, size_t max_length) const
{
    const Offset units_in_reach = (skin_limits::short_reach - offset) / unit;
    if (units_in_reach == 0)
        return std::nullopt;
    return string(offset, std::min<Offset>(max_length, units_in_reach - 1));
}

int SkinImage::compare(std::u16string_view name, Offset offset) const
{
    ++comparisons_;
    for (const char16_t character : name) {
        if (const int difference = character - number<char16_t>(offset); difference != 0)
            return difference;
        offset += unit;
    }
    return holds(offset, unit) && number<char16_t>(offset) == 0 ? 0 : -1;
}

size_t SkinImage::take_comparison_count()
{
    return std::exchange(comparisons_, 0);
}

std::optional<SkinHeader> SkinImage::read_header() const
{
    const auto tag = fixed_string(header_field::tag);
    const auto devices = fixed_string(header_field::devices);
    if (!holds(0, header_field::end) || !tag || !devices)
        return std::nullopt;
    for (size_t i = 0; i < magic.size(); ++i) {
        if (number<char16_t>(header_field::magic + i * unit) != magic[i])
            return std::nullopt;
    }

    SkinHeader header{.tag = *tag,
                      .devices = *devices,
                      .forms = node_at(header_field::forms),
                      .kinds = node_at(header_field::kinds)};
    for (size_t row = 0; row < header.design_sizes.size(); ++row) {
        header.design_sizes[row] =
            to_size(point<int32_t>(header_field::design_sizes + row * design_size_row));
    }
    Offset list = number<uint32_t>(header_field::string_list);
    const auto pictures = number<uint32_t>(header_field::picture_count);
    const auto fonts = number<uint32_t>(header_field::font_count);
    // Each string takes at least its 0 unit, so the counts are weighed before anything is made.
    if (pictures > skin_limits::pictures || fonts > skin_limits::fonts ||
        !holds(list, (Offset{pictures} + fonts) * unit))
        return std::nullopt;
    if (!read_strings(list, pictures, header.picture_names) ||
        !read_strings(list, fonts, header.font_descriptions))
        return std::nullopt;
    return header;
}

std::optional<std::u16string> SkinImage::fixed_string(Offset offset) const
{
    auto text = string(offset, fixed_string_length - 1);
    for (size_t i = text ? text->size() : fixed_string_length; i < fixed_string_length; ++i) {
        if (number<char16_t>(offset + i * unit) != 0)
            return std::nullopt;
    }
    return text;
}

bool SkinImage::read_strings(Offset& offset, uint32_t count,
                             std::vector<std::u16string>& list) const
{
    list.reserve(count);
    while (list.size() < count) {
        const auto text = string(offset, any_length);
        if (!text)
            return false;
        offset += (text->size() + 1) * unit;
        list.push_back(*text);
    }
    return true;
}

ElementNode SkinImage::node_at(Offset link) const
{
    const auto offset = number<uint32_t>(link);
    return holds(offset, node_field::end) ? ElementNode{offset} : ElementNode::None;
}

// A walk that meets more nodes than the image has room for is going round.
size_t SkinImage::max_node_count() const
{
    return bytes_.size() / node_field::end;
}

ElementNode SkinImage::find_node(ElementNode root, std::u16string_view name) const
{
    ElementNode node = root;
    for (size_t met = 0; node != ElementNode::None && met < max_node_count(); ++met) {
        const int order = compare(name, number<uint32_t>(field(node, node_field::name)));
        if (order == 0)
            return node;
        node = node_at(field(node, order < 0 ? node_field::left : node_field::right));
    }
    return ElementNode::None;
}

std::vector<ElementNode> SkinImage::list_nodes(ElementNode root, size_t most) const
{
    const size_t limit = std::min(most, max_node_count());
    std::vector<ElementNode> nodes;
    for (std::vector<ElementNode> waiting{root}; !waiting.empty();) {
        const ElementNode node = waiting.back();
        waiting.pop_back();
        if (node == ElementNode::None)
            continue;
        if (nodes.size() == limit)
            return {};
        nodes.push_back(node);
        waiting.push_back(node_at(field(node, node_field::right)));
        waiting.push_back(node_at(field(node, node_field::left)));
    }
    return nodes;
}

std::u16string SkinImage::name_of(ElementNode node) const
{
    return string(number<uint32_t>(field(node, node_field::name)), skin_limits::name_length)
        .value_or(u"");
}

ElementNode SkinImage::controls_of(ElementNode form) const
{
    return form == ElementNode::None ? ElementNode::None
                                     : node_at(field(form, node_field::controls));
}

// Each entry names its control with a 16-bit offset, so a list of more entries than such offsets
// reach names some control twice.
int SkinImage::auto_control_count(ElementNode form) const
{
    const auto count = number<uint32_t>(field(form, node_field::auto_count));
    const bool fits =
        count <= skin_limits::short_reach &&
        holds(field(form, node_field::auto_controls), Offset{count} * auto_entry_size);
    return form != ElementNode::None && fits ? static_cast<int>(count) : 0;
}

AutoControl SkinImage::auto_control(ElementNode form, int index) const
{
    if (index < 0 || index >= auto_control_count(form))
        return {};
    const Offset entry = field(form, node_field::auto_controls + index * auto_entry_size);
    const auto id = short_string(number<uint16_t>(entry), skin_limits::name_length);
    const auto class_name =
        short_string(number<uint16_t>(entry + sizeof(uint16_t)), skin_limits::name_length);
    return id && class_name ? AutoControl{*id, *class_name} : AutoControl{};
}

size_t SkinImage::entry_size(Table table)
{
    constexpr std::array<size_t, 6> sizes{8, 6, 4, 20, 6, 8};
    return sizes[static_cast<size_t>(table)];
}

std::optional<SkinImage::Offset> SkinImage::find_entry(ElementNode node, Table table,
                                                       std::u16string_view name) const
{
    const Offset range =
        field(node, node_field::tables + static_cast<size_t>(table) * table_range_size);
    const Offset begin = number<uint32_t>(range);
    const Offset end = number<uint32_t>(range + sizeof(uint32_t));
    if (node == ElementNode::None || begin > end || end > bytes_.size())
        return std::nullopt;

    Offset low = 0;
    Offset high = (end - begin) / entry_size(table);
    while (low != high) {
        const Offset middle = low + (high - low) / 2;
        const Offset entry = begin + middle * entry_size(table);
        const int order = compare(name, number<uint16_t>(entry));
        if (order == 0)
            return entry;
        if (order > 0)
            low = middle + 1;
        else
            high = middle;
    }
    return std::nullopt;
}

std::optional<int> SkinImage::find_int(ElementNode node, std::u16string_view name) const
{
    if (const auto entry = find_entry(node, Table::Integer, name))
        return number<int32_t>(*entry + entry_field::aligned_value);
    return std::nullopt;
}

std::optional<Point> SkinImage::find_point(ElementNode node, std::u16string_view name) const
{
    if (const auto entry = find_entry(node, Table::Point, name))
        return point<int16_t>(*entry + entry_field::value);
    return std::nullopt;
}

std::optional<Color> SkinImage::find_color(ElementNode node, std::u16string_view name) const
{
    const auto entry = find_entry(node, Table::Color, name);
    if (!entry)
        return std::nullopt;
    const Offset red = *entry + entry_field::value;
    return Color{number<uint8_t>(red), number<uint8_t>(red + 1), number<uint8_t>(red + 2)};
}

std::optional<std::u16string> SkinImage::find_string(ElementNode node, std::u16string_view name,
                                                     size_t max_length) const
{
    if (const auto entry = find_entry(node, Table::String, name))
        return short_string(number<uint16_t>(*entry + entry_field::value), max_length);
    return std::nullopt;
}

std::optional<SkinImage::PictureEntry> SkinImage::find_picture(ElementNode node,
                                                               std::u16string_view name) const
{
    const auto entry = find_entry(node, Table::Picture, name);
    if (!entry)
        return std::nullopt;
    return PictureEntry{.outer_start = point<uint16_t>(*entry + entry_field::value),
                        .inner_start = point<uint16_t>(*entry + entry_field::inner_start),
                        .inner_end = point<uint16_t>(*entry + entry_field::inner_end),
                        .outer_end = point<uint16_t>(*entry + entry_field::outer_end),
                        .number = number<uint8_t>(*entry + entry_field::picture_number),
                        .stretch = number<uint8_t>(*entry + entry_field::stretch) != 0};
}

std::optional<size_t> SkinImage::find_font(ElementNode node, std::u16string_view name) const
{
    if (const auto entry = find_entry(node, Table::Font, name))
        return number<uint32_t>(*entry + entry_field::aligned_value);
    return std::nullopt;
}

} // namespace skinner
