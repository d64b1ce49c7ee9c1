/*
 * Reads a skin's anchor names and applies an anchor along one axis, so that a rectangle takes two
 * calls, one for x and one for y.
 */
#include "ui/anchor.h"

#include <array>
#include <cstdint>
#include <utility>

namespace skinner {

Anchor parse_anchor(std::u16string_view name)
{
    constexpr std::array<std::pair<std::u16string_view, Anchor>, 4> anchors{{
        {u"BOTH_SIDE", Anchor::BothSide},
        {u"MAX_SIDE", Anchor::MaxSide},
        {u"RATIO", Anchor::Ratio},
        {u"CENTER", Anchor::Center},
    }};
    for (const auto& [known, anchor] : anchors) {
        if (name == known)
            return anchor;
    }
    return Anchor::MinSide;
}

Extent place_anchored(Anchor anchor, Extent child, int design_length, Extent container)
{
    const Extent unmoved{container.start + child.start, child.length};
    // Designed 100 long and now 150, a container has grown by 50: `BothSide` adds that to the
    // length, `MaxSide` to the start.
    const int growth = container.length - design_length;
    if (anchor == Anchor::BothSide)
        return {unmoved.start, child.length + growth};
    if (anchor == Anchor::MaxSide)
        return {unmoved.start + growth, child.length};
    // Without a design length there is no proportion to keep.
    if (anchor == Anchor::MinSide || design_length == 0)
        return unmoved;

    // The 64-bit offset makes the product 64 bits wide too, before the division.
    const auto in_proportion = [&](std::int64_t offset) {
        return container.start + static_cast<int>(container.length * offset / design_length);
    };
    if (anchor == Anchor::Center)
        return {in_proportion(child.start + child.length / 2) - child.length / 2, child.length};
    // Scaling both ends keeps neighbours touching: from 100 to 150, a child at 33 of length 34
    // covers 49 to 100, where one at 67 begins.
    const int start = in_proportion(child.start);
    return {start, in_proportion(child.start + child.length) - start};
}

} // namespace skinner
