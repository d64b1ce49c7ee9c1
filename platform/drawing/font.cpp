/*
 * Measures, draws, aligns and shortens single lines of text with the glyphs of a typeface.
 * Measuring and drawing both take code points off the front of the text and add up the same
 * advances, so a line ends where its extent says.
 */
#include "platform/drawing/font.h"

#include "platform/drawing/typeface.h"
#include "platform/text/unicode.h"

#include <algorithm>

namespace platform {
namespace {

void draw_glyph(const DeviceContext& dc, Point pen, const Glyph& glyph, Color color)
{
    // Inside the glyph's box coordinates start at 0, so the clip's rows and columns index the
    // coverage directly, even when part is cut off: in a box 5 wide, row 2, column 1 is entry 11.
    const DeviceContext inside = dc.within(glyph.box.moved(pen));
    const Rect& clip = inside.clip();
    for (int y = clip.top; y < clip.bottom; ++y) {
        auto coverage = glyph.coverage.begin() + y * glyph.box.width() + clip.left;
        for (Pixel& pixel : inside.row(y))
            pixel = coated(pixel, color, *coverage++);
    }
}

} // namespace

Font::Font(const LogicalFont& description)
    : typeface_(&Typeface::get(description))
    , underline_(description.underline)
{}

bool Font::has_face() const
{
    return typeface_->has_face();
}

int Font::line_height() const
{
    return typeface_->ascent() + typeface_->descent();
}

Size Font::text_extent(std::u16string_view text) const
{
    int width = 0;
    while (!text.empty())
        width += typeface_->glyph(take_code_point(text))->advance;
    return {width, line_height()};
}

void Font::draw(const DeviceContext& dc, Point position, std::u16string_view text,
                Color color) const
{
    // The pen runs along the baseline, which lies the ascent below the top of the line.
    Point pen = position + Point{0, typeface_->ascent()};
    while (!text.empty()) {
        const auto glyph = typeface_->glyph(take_code_point(text));
        draw_glyph(dc, pen, *glyph, color);
        pen.x += glyph->advance;
    }
    if (underline_) {
        // The thickness is also the gap below the baseline: a descent of 7 gives 2, and fills the
        // second and third rows below the pen's.
        const int thickness = std::max(typeface_->descent() / 3, 1);
        FillRect(dc, {position.x, pen.y + thickness, pen.x, pen.y + 2 * thickness}, color);
    }
}

void DrawText(const DeviceContext& dc, const Font& font, Color color, std::u16string_view text,
              const Rect& box, HAlignment horizontal, VAlignment vertical)
{
    const DeviceContext inside = dc.within(box);
    if (inside.clip().is_empty())
        return;

    const Size extent = font.text_extent(text);
    // Text that is too wide has negative room: 110 pixels centred in 100 start at -5, and the clip
    // cuts both ends.
    const Point position{room_before(box.width() - extent.width, horizontal),
                         room_before(box.height() - extent.height, vertical)};
    font.draw(inside, position, text, color);
}

std::u16string with_ellipsis(const Font& font, std::u16string_view text, int width)
{
    if (text.empty() || font.text_extent(text).width < width)
        return std::u16string(text);

    constexpr std::u16string_view ellipsis = u"\u2026";
    int room = width - font.text_extent(ellipsis).width;
    std::u16string kept;
    while (!text.empty()) {
        const std::u16string_view character = take_character(text);
        room -= font.text_extent(character).width;
        // No room left is already too little, since the result must be narrower than `width`. With
        // a width of 50, an ellipsis of 10 and characters of 20, one character is kept.
        if (room <= 0)
            break;
        kept += character;
    }
    return kept.append(ellipsis);
}

} // namespace platform
