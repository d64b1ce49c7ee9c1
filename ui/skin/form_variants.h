#pragma once

#include "ui/skin/skin_image.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skinner {

/// The variants of a skin's forms, each weighed once when the skin opens: a form is then chosen by
/// a search among their names, and no form can make more controls than a skin may.
class FormVariants {
public:
    struct Variant {
        ElementNode node = ElementNode::None;
        std::u16string name;   ///< Empty when it is longer than a name may be.
        Size size;             ///< Scaled.
        bool admitted = false; ///< Its devices admit this edition.
        bool fits = false;     ///< Within the work area, or the screen if it is full-screen.
    };

    /// What the choice depends on.
    struct Device {
        int scale = 1;
        Size screen;
        Size work_area;
    };

    FormVariants() = default;

    /// Nothing when the tree holds more forms than a skin may, goes round, or has a form that
    /// makes more controls, or paints more, than a skin may.
    [[nodiscard]] static std::optional<FormVariants> read(const SkinImage& image, ElementNode root,
                                                          const Device& device);

    /// Of the variants of `form` that this device admits and that fit, the widest, then the
    /// tallest, then the last in the walk. None for an empty name.
    [[nodiscard]] ElementNode choose(std::u16string_view form) const;

    /// Each node before its left subtree, and that before its right one.
    [[nodiscard]] const std::vector<Variant>& in_walk_order() const { return variants_; }

private:
    [[nodiscard]] std::optional<std::size_t> choose_index(std::u16string_view form) const;
    [[nodiscard]] bool is_light_enough(const SkinImage& image, const Device& device) const;

    std::vector<Variant> variants_;
    std::vector<std::size_t> by_name_; ///< Indices into `variants_`, by name and then in order.
};

/// An empty list of device letters admits both editions.
[[nodiscard]] bool admits_this_edition(std::u16string_view devices);

} // namespace skinner
