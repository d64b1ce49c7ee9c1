#pragma once

#include "platform/drawing/font.h"
#include "ui/graphics/canvas.h"

#include <memory>
#include <string_view>

namespace skinner {

using platform::HAlignment;
using platform::VAlignment;

/// These know "LEFT", "CENTER", "RIGHT" and "TOP", "VCENTER", "BOTTOM". For any other name they
/// return false and leave `value` alone.
bool parse_halignment(std::u16string_view name, HAlignment& value);
bool parse_valignment(std::u16string_view name, VAlignment& value);

class FontRep;

/// A cheap handle on a font, which all handles of the same description and scale share. Until one
/// is set it draws nothing and measures zero. For the UI thread only.
class Font {
public:
    Font() = default;
    explicit Font(int scale)
        : scale_(scale)
    {}

    /// Takes the height in points, the bold, italic and underline flags, and the face, as in
    /// "14 1 0 0 Tahoma". The system's font stands in when the description is bad.
    void set(std::u16string_view description);
    void reset() { rep_.reset(); }

    /// Null when no font is set.
    [[nodiscard]] const FontRep* rep() const { return rep_.get(); }

    /// An empty text has no width, but the height of a line.
    [[nodiscard]] Size text_extent(std::u16string_view text) const;

    /// Draws one line, aligned within `box` and clipped to it.
    void draw_text(Canvas& canvas, Color color, std::u16string_view text, const Rect& box,
                   HAlignment horizontal, VAlignment vertical) const;

    /// The same, but a text that is not narrower than the box is cut and ends in U+2026.
    void draw_text_ellipsis(Canvas& canvas, Color color, std::u16string_view text, const Rect& box,
                            HAlignment horizontal, VAlignment vertical) const;

private:
    std::shared_ptr<const FontRep> rep_;
    int scale_ = 1;
};

} // namespace skinner
