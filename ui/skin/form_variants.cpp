#include "ui/skin/form_variants.h"

#include "ui/system/edition.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace skinner {
namespace {

constexpr std::u16string_view panel_class = u"Auto.Panel";

/// A count that has gone past the limit stays just past it.
std::size_t capped(std::size_t count)
{
    return std::min(count, skin_limits::form_controls + 1);
}

} // namespace

bool admits_this_edition(std::u16string_view devices)
{
    const char16_t letter = static_capability_is_smartphone() ? u'S' : u'P';
    return devices.empty() || devices.find(letter) != std::u16string_view::npos;
}

std::optional<FormVariants> FormVariants::read(const SkinImage& image, ElementNode root,
                                               const Device& device)
{
    const std::vector<ElementNode> nodes = image.list_nodes(root, skin_limits::forms);
    if (root != ElementNode::None && nodes.empty())
        return std::nullopt;

    FormVariants variants;
    for (const ElementNode node : nodes) {
        const Size size = to_size(image.find_point(node, u"Size").value_or(Point{}) * device.scale);
        const bool fullscreen = image.find_int(node, u"Fullscreen").value_or(0) != 0;
        const Size area = fullscreen ? device.screen : device.work_area;
        const auto devices = image.find_string(node, u"Devices", skin_limits::name_length);
        variants.variants_.push_back(
            {.node = node,
             .name = image.name_of(node),
             .size = size,
             .admitted = admits_this_edition(devices.value_or(u"")),
             .fits = size.width <= area.width && size.height <= area.height});
    }
    variants.by_name_.resize(variants.variants_.size());
    std::iota(variants.by_name_.begin(), variants.by_name_.end(), std::size_t{0});
    std::ranges::stable_sort(variants.by_name_, {}, [&](std::size_t i) -> const std::u16string& {
        return variants.variants_[i].name;
    });

    if (!variants.makes_few_enough_controls(image))
        return std::nullopt;
    return variants;
}

ElementNode FormVariants::choose(std::u16string_view form) const
{
    const auto chosen = choose_index(form);
    return chosen ? variants_[*chosen].node : ElementNode::None;
}

std::optional<std::size_t> FormVariants::choose_index(std::u16string_view form) const
{
    if (form.empty())
        return std::nullopt;
    const auto name_of = [&](std::size_t i) -> std::u16string_view { return variants_[i].name; };
    std::optional<std::size_t> chosen;
    // A size below 0 x 0 is never chosen; among equal sizes the one met last in the walk is.
    std::tuple best{0, 0, std::size_t{0}};
    for (auto i = std::ranges::lower_bound(by_name_, form, {}, name_of);
         i != by_name_.end() && name_of(*i).starts_with(form); ++i) {
        const Variant& variant = variants_[*i];
        const std::tuple key{variant.size.width, variant.size.height, *i};
        if (variant.admitted && variant.fits && key >= best) {
            chosen = *i;
            best = key;
        }
    }
    return chosen;
}

// A panel shows the controls of its template's form inside it, and so on down to the depth at which
// a panel ends the program. What one form shows is weighed for every form that can be chosen.
bool FormVariants::makes_few_enough_controls(const SkinImage& image) const
{
    std::size_t listed_in_all = 0;
    for (const Variant& variant : variants_)
        listed_in_all += static_cast<std::size_t>(image.auto_control_count(variant.node));
    if (listed_in_all > skin_limits::listed_controls)
        return false;

    // For each variant, how many controls it lists, and the variants that its panels show.
    std::vector<std::size_t> listed(variants_.size());
    std::vector<std::vector<std::size_t>> shown(variants_.size());
    const std::size_t comparisons_before = image.comparison_count();
    for (std::size_t v = 0; v < variants_.size(); ++v) {
        const Variant& variant = variants_[v];
        if (!variant.admitted || !variant.fits)
            continue;
        const int count = image.auto_control_count(variant.node);
        listed[v] = static_cast<std::size_t>(count);
        for (int index = 0; index < count; ++index) {
            const AutoControl control = image.auto_control(variant.node, index);
            if (control.class_name != panel_class)
                continue;
            const ElementNode panel = image.find_node(image.controls_of(variant.node), control.id);
            const auto form = image.find_string(panel, u"FormTemplate");
            if (const auto chosen = choose_index(form.value_or(u"")))
                shown[v].push_back(*chosen);
            if (image.comparison_count() - comparisons_before > skin_limits::weighing)
                return false;
        }
    }

    // A panel deeper than a panel may lie ends the program before it shows anything.
    std::vector<std::size_t> made(variants_.size());
    for (std::size_t level = skin_limits::panel_depth + 1; level > 0; --level) {
        std::vector<std::size_t> outer(variants_.size());
        for (std::size_t v = 0; v < variants_.size(); ++v) {
            outer[v] = capped(listed[v]);
            for (const std::size_t inner : shown[v])
                outer[v] = capped(outer[v] + made[inner]);
        }
        made = std::move(outer);
    }
    return std::ranges::all_of(
        made, [](std::size_t count) { return count <= skin_limits::form_controls; });
}

} // namespace skinner
