/*
 * Measures and draws text with a font found through a cache shared by description and scale. Until
 * set has given it a rep_, a Font measures everything as an empty Size and draws nothing.
 */
#include "ui/graphics/font.h"

#include "ui/graphics/font_rep.h"
#include "ui/graphics/shared_cache.h"

#include <algorithm>
#include <array>

namespace skinner {
namespace {

using FontCache = SharedCache<FontKey, FontRep>;

/// `names` are in the order of the alignment's values.
template <typename Alignment>
bool parse_alignment(std::u16string_view name, const std::array<std::u16string_view, 3>& names,
                     Alignment& value)
{
    // The match is exact, case included. A name that is not found leaves value as it was.
    const auto* match = std::ranges::find(names, name);
    if (match == names.end())
        return false;
    // The position is the value, so CENTER, second of three, becomes 1.
    value = static_cast<Alignment>(match - names.begin());
    return true;
}

} // namespace

bool parse_halignment(std::u16string_view name, HAlignment& value)
{
    return parse_alignment(name, {u"LEFT", u"CENTER", u"RIGHT"}, value);
}

bool parse_valignment(std::u16string_view name, VAlignment& value)
{
    return parse_alignment(name, {u"TOP", u"VCENTER", u"BOTTOM"}, value);
}

void Font::set(std::u16string_view description)
{
    // The scale is part of the key, so one description at two scales makes two entries.
    rep_ = FontCache::acquire({std::u16string(description), scale_});
}

Size Font::text_extent(std::u16string_view text) const
{
    return rep_ ? rep_->font().text_extent(text) : Size{};
}

void Font::draw_text(Canvas& canvas, Color color, std::u16string_view text, const Rect& box,
                     HAlignment horizontal, VAlignment vertical) const
{
    if (rep_)
        platform::DrawText(canvas.dc(), rep_->font(), color, text, box, horizontal, vertical);
}

void Font::draw_text_ellipsis(Canvas& canvas, Color color, std::u16string_view text,
                              const Rect& box, HAlignment horizontal, VAlignment vertical) const
{
    // Tested here too, since the text is shortened with the font before draw_text makes its own
    // test.
    if (rep_) {
        draw_text(canvas, color, platform::with_ellipsis(rep_->font(), text, box.width()), box,
                  horizontal, vertical);
    }
}

} // namespace skinner
