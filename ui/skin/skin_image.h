#pragma once

#include "ui/geometry.h"
#include "ui/skin/skin_limits.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skinner {

/// A control that a container makes by itself, because the skin lists it for the form.
struct AutoControl {
    std::u16string id;
    std::u16string class_name;
};

/// A form, a control or a kind: its offset in the image. `None` has no properties.
enum class ElementNode : std::uint32_t { None = 0 };

struct SkinHeader {
    std::u16string tag;
    std::u16string devices;
    std::array<Size, skin_limits::screens> design_sizes{};
    std::vector<std::u16string> picture_names;
    std::vector<std::u16string> font_descriptions;
    ElementNode forms = ElementNode::None;
    ElementNode kinds = ElementNode::None;
};

/// The bytes of a skin, searched in place. Nothing in them is trusted: whatever lies outside the
/// image, and whatever can only be reached by going round in a tree, is missing.
class SkinImage {
public:
    /// A node's property tables, in the order in which it lists them.
    enum class Table { Integer, Point, String, Picture, Color, Font };

    struct PictureEntry {
        Point outer_start;
        Point inner_start;
        Point inner_end;
        Point outer_end;
        std::size_t number = 0; ///< Unchecked index into `SkinHeader::picture_names`.
        bool stretch = false;
    };

    static constexpr std::size_t any_length = std::u16string::npos;

    explicit SkinImage(std::vector<std::byte> bytes = {});

    /// Null when the bytes are no skin.
    [[nodiscard]] const SkinHeader* header() const { return header_ ? &*header_ : nullptr; }

    [[nodiscard]] ElementNode find_node(ElementNode root, std::u16string_view name) const;
    /// Each node before its left subtree, and that before its right one. None if the tree loops or
    /// holds more than `most`.
    [[nodiscard]] std::vector<ElementNode> list_nodes(ElementNode root,
                                                      std::size_t most = SIZE_MAX) const;
    [[nodiscard]] std::u16string name_of(ElementNode node) const;

    [[nodiscard]] ElementNode controls_of(ElementNode form) const;
    [[nodiscard]] int auto_control_count(ElementNode form) const;
    [[nodiscard]] AutoControl auto_control(ElementNode form, int index) const;

    [[nodiscard]] std::optional<int> find_int(ElementNode node, std::u16string_view name) const;
    [[nodiscard]] std::optional<Point> find_point(ElementNode node, std::u16string_view name) const;
    [[nodiscard]] std::optional<Color> find_color(ElementNode node, std::u16string_view name) const;
    [[nodiscard]] std::optional<std::u16string>
    find_string(ElementNode node, std::u16string_view name,
                std::size_t max_length = any_length) const;
    [[nodiscard]] std::optional<PictureEntry> find_picture(ElementNode node,
                                                           std::u16string_view name) const;
    /// An unchecked index into `SkinHeader::font_descriptions`.
    [[nodiscard]] std::optional<std::size_t> find_font(ElementNode node,
                                                       std::u16string_view name) const;

    [[nodiscard]] static std::size_t entry_size(Table table);

    /// How many names the searches have compared since the last call.
    std::size_t take_comparison_count();
    /// How many since the last `take_comparison_count`.
    [[nodiscard]] std::size_t comparison_count() const { return comparisons_; }

private:
    /// Offsets are 32 bits wide in the image. Sums of them are wider, so that they don't wrap.
    using Offset = std::uint64_t;

    [[nodiscard]] std::optional<SkinHeader> read_header() const;
    [[nodiscard]] std::optional<std::u16string> fixed_string(Offset offset) const;
    /// Moves `offset` behind the strings. False when they aren't all there.
    bool read_strings(Offset& offset, std::uint32_t count, std::vector<std::u16string>& list) const;

    [[nodiscard]] bool holds(Offset offset, Offset size) const;
    /// 0 when it lies outside the image.
    template <typename Number>
    [[nodiscard]] Number number(Offset offset) const;
    template <typename Number>
    [[nodiscard]] Point point(Offset offset) const;
    /// Nothing unless it ends within the image, after at most `max_length` units.
    [[nodiscard]] std::optional<std::u16string> string(Offset offset, std::size_t max_length) const;
    /// One that an entry names with 16 bits: nothing unless it also ends where those reach.
    [[nodiscard]] std::optional<std::u16string> short_string(Offset offset,
                                                             std::size_t max_length) const;
    /// Where `name` sorts: below 0 when before the string at `offset`, above 0 when after it.
    [[nodiscard]] int compare(std::u16string_view name, Offset offset) const;

    [[nodiscard]] ElementNode node_at(Offset link) const;
    [[nodiscard]] std::size_t max_node_count() const;
    [[nodiscard]] std::optional<Offset> find_entry(ElementNode node, Table table,
                                                   std::u16string_view name) const;

    std::vector<std::byte> bytes_;
    std::optional<SkinHeader> header_;
    mutable std::size_t comparisons_ = 0;
};

} // namespace skinner
