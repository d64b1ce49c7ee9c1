#pragma once

#include "ui/skin/skin_limits.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

/// How much the forms of a skin make and paint, with all that their panels show. The program
/// weighs the variants that it may choose when it opens a skin, and the compiler weighs them all,
/// so that neither takes a skin that the other would not; this is the sum that both do.
namespace skinner::form_weights {

/// The variants that a panel may show: those from `first` up to, and without, `last`.
struct Shown {
    std::size_t first = 0;
    std::size_t last = 0;
};

/// What one variant of a form holds by itself.
struct Load {
    std::size_t controls = 0;  ///< Its automatic controls.
    std::uint64_t area = 0;    ///< The area of all its controls, in design pixels.
    std::vector<Shown> panels; ///< One for each automatic panel, with the variants it may show.
};

/// What a variant makes and paints, counting what its panels show. A total past its limit stays
/// just past it.
struct Total {
    std::size_t controls = 0;
    std::uint64_t area = 0;
};

namespace detail {

/// The largest of a list over any stretch of it, each found in two looks.
class StretchMaxima {
public:
    explicit StretchMaxima(const std::vector<Total>& totals)
    {
        levels_.emplace_back(totals);
        for (std::size_t width = 1; 2 * width <= totals.size(); width *= 2) {
            const std::vector<Total>& below = levels_.back();
            std::vector<Total> level(below.size() - width);
            for (std::size_t i = 0; i < level.size(); ++i)
                level[i] = larger(below[i], below[i + width]);
            levels_.push_back(std::move(level));
        }
    }

    [[nodiscard]] Total of(Shown shown) const
    {
        if (shown.first >= shown.last)
            return {};
        const std::size_t level = std::bit_width(shown.last - shown.first) - 1;
        const std::size_t width = std::size_t{1} << level;
        return larger(levels_[level][shown.first], levels_[level][shown.last - width]);
    }

private:
    static Total larger(const Total& a, const Total& b)
    {
        return {std::max(a.controls, b.controls), std::max(a.area, b.area)};
    }

    std::vector<std::vector<Total>> levels_;
};

} // namespace detail

/// For each of `loads`, what it makes and paints down to the depth at which a panel ends the
/// program, each panel counting as much as the heaviest of the variants that it may show. Totals
/// are capped just past `skin_limits::form_controls` and `most_area`.
[[nodiscard]] inline std::vector<Total> weigh(const std::vector<Load>& loads,
                                              std::uint64_t most_area)
{
    const auto capped = [most_area](Total total) {
        return Total{std::min(total.controls, skin_limits::form_controls + 1),
                     std::min(total.area, most_area + 1)};
    };
    std::vector<Total> totals(loads.size());
    for (std::size_t level = skin_limits::panel_depth + 1; level > 0; --level) {
        const detail::StretchMaxima inner(totals);
        std::vector<Total> outer(loads.size());
        for (std::size_t i = 0; i < loads.size(); ++i) {
            outer[i] = capped({loads[i].controls, loads[i].area});
            for (const Shown shown : loads[i].panels) {
                const Total heaviest = inner.of(shown);
                outer[i] =
                    capped({outer[i].controls + heaviest.controls, outer[i].area + heaviest.area});
            }
        }
        totals = std::move(outer);
    }
    return totals;
}

} // namespace skinner::form_weights
