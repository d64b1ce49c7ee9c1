#include "ui/skin/form_variants.h"

#include "ui/skin/form_weights.h"
#include "ui/system/edition.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace skinner {
namespace {

constexpr std::u16string_view panel_class = u"Auto.Panel";

/// Of a size as a skin gives it: nothing for one that is negative.
std::uint64_t area_of(Point size)
{
    return static_cast<std::uint64_t>(std::max(size.x, 0)) *
           static_cast<std::uint64_t>(std::max(size.y, 0));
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

    if (!variants.is_light_enough(image, device))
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
// a panel ends the program. What one form makes and paints of its own is weighed for every form
// that can be chosen: the controls that the skin adds to it, which the program doesn't know.
bool FormVariants::is_light_enough(const SkinImage& image, const Device& device) const
{
    std::size_t listed_in_all = 0;
    for (const Variant& variant : variants_)
        listed_in_all += static_cast<std::size_t>(image.auto_control_count(variant.node));
    if (listed_in_all > skin_limits::listed_controls)
        return false;

    std::vector<form_weights::Load> loads(variants_.size());
    const std::size_t comparisons_before = image.comparison_count();
    const auto spent = [&] { return image.comparison_count() - comparisons_before; };
    for (std::size_t v = 0; v < variants_.size(); ++v) {
        const Variant& variant = variants_[v];
        if (!variant.admitted || !variant.fits)
            continue;
        form_weights::Load& load = loads[v];
        const ElementNode tree = image.controls_of(variant.node);
        const int count = image.auto_control_count(variant.node);
        load.controls = static_cast<std::size_t>(count);
        for (int index = 0; index < count; ++index) {
            const AutoControl control = image.auto_control(variant.node, index);
            const ElementNode node = image.find_node(tree, control.id);
            load.area += area_of(image.find_point(node, u"Size").value_or(Point{}));
            if (control.class_name == panel_class) {
                const auto form = image.find_string(node, u"FormTemplate");
                if (const auto chosen = choose_index(form.value_or(u"")))
                    load.panels.push_back({*chosen, *chosen + 1});
            }
            if (spent() > skin_limits::weighing)
                return false;
        }
    }

    // The sizes are those of the design, which the screen shows at its scale.
    const Size screen = device.screen.is_empty() ? device.work_area : device.screen;
    const std::uint64_t most_area = skin_limits::painted_screens *
                                    static_cast<std::uint64_t>(area_of(to_point(screen))) /
                                    (static_cast<std::uint64_t>(device.scale) * device.scale);
    return std::ranges::all_of(form_weights::weigh(loads, most_area), [&](const auto& total) {
        return total.controls <= skin_limits::form_controls && total.area <= most_area;
    });
}

} // namespace skinner
