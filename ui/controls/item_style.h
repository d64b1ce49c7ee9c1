#pragma once

#include "ui/control.h"

// Groups of properties that many controls have, and how each is read from the skin.

namespace skinner {

/// The look of a control, or of an item in it, in one state.
struct ItemStyle {
    Picture picture;
    Font font;
    Color color;

    /// The control's picture, font and colour of that name. `fallback` supplies what is absent.
    [[nodiscard]] static ItemStyle load(const Control& control, std::u16string_view name,
                                        const ItemStyle& fallback);
};

struct ButtonStates {
    ItemStyle normal;
    ItemStyle pressed;
    ItemStyle highlighted;
    ItemStyle disabled;

    /// "Normal", "Pressed", "Highlighted" and "Disabled", each behind `prefix`. The first supplies
    /// what the others lack.
    [[nodiscard]] static ButtonStates load(const Control& control, const std::u16string& prefix);
};

/// The margins inside a rectangle.
struct Borders {
    Point min; ///< Left and top.
    Point max; ///< Right and bottom.

    /// "BorderMin" and "BorderMax", each behind `prefix`. The second defaults to the first.
    [[nodiscard]] static Borders load(const Control& control, const std::u16string& prefix = {});

    [[nodiscard]] Point total() const { return min + max; }
    [[nodiscard]] Rect inside(const Rect& rect) const
    {
        return {rect.left + min.x, rect.top + min.y, rect.right - max.x, rect.bottom - max.y};
    }
};

struct Alignment {
    HAlignment horizontal = HAlignment::Center;
    VAlignment vertical = VAlignment::Center;

    /// "HAlignment" and "VAlignment", each behind `prefix`. Centred where absent or unknown.
    [[nodiscard]] static Alignment load(const Control& control, const std::u16string& prefix = {});
};

} // namespace skinner
