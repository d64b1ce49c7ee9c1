/*
 * Turns characters into opacity bitmaps through FreeType and keeps them per font. Typeface::get
 * finds or makes a typeface, whose glyph() looks in its cache, or else picks a face, renders and
 * stores. Both hold the one mutex, which isn't recursive, so the constructor and private helpers
 * take no lock and must not call either.
 */
#include "platform/drawing/typeface.h"

#include "platform/device/device.h"

#include FT_SYNTHESIS_H

#include <algorithm>
#include <cmath>
#include <mutex>
#include <tuple>

namespace platform {
namespace {

/// FreeType measures in 64ths of a pixel.
constexpr double subpixels = 64;

/// Light hinting sharpens the horizontal strokes of small text and leaves its spacing even.
constexpr FT_Int32 load_flags = FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP;

/// Guards the library and every typeface, since typefaces share the library's faces.
std::mutex mutex;

Glyph copy_glyph(const FT_GlyphSlotRec& slot)
{
    const FT_Bitmap& image = slot.bitmap;
    const Size size{static_cast<int>(image.width), static_cast<int>(image.rows)};
    // The slot counts bitmap_top upwards from the baseline and the box counts down, hence the
    // sign. An advance of 610 is 9.53 pixels, so 10.
    Glyph glyph{Rect::at({slot.bitmap_left, -slot.bitmap_top}, size),
                static_cast<int>(std::lround(slot.advance.x / subpixels))};
    for (int y = 0; y < size.height; ++y) {
        // Rows lie `pitch` bytes apart, which may exceed the width; coverage leaves the padding
        // out.
        const std::uint8_t* row = image.buffer + y * image.pitch;
        glyph.coverage.insert(glyph.coverage.end(), row, row + size.width);
    }
    return glyph;
}

} // namespace

Typeface& Typeface::get(const LogicalFont& font)
{
    const std::lock_guard lock(mutex);
    static FontLibrary library;
    static std::map<std::tuple<std::u16string, int, bool, bool>, Typeface> typefaces;
    return typefaces.try_emplace({font.face, font.height, font.bold, font.italic}, library, font)
        .first->second;
}

Typeface::Typeface(FontLibrary& library, LogicalFont font)
    : library_(library)
    , font_(std::move(font))
    , face_(library.match(font_))
{
    font_.height = std::clamp(font_.height, 1, Font::greatest_height);
    ascent_ = font_.height;

    if (!face_) {
        report("no font is installed, so text stays invisible");
        return;
    }
    // At height 16 and 2048 units per em, an ascender of 1900 gives 14.84, so 15, and a descender
    // of -500 gives 3.91, so 4.
    const double scale = static_cast<double>(font_.height) / face_->units_per_EM;
    ascent_ = static_cast<int>(std::ceil(face_->ascender * scale));
    descent_ = static_cast<int>(std::lround(-face_->descender * scale));
}

std::shared_ptr<const Glyph> Typeface::glyph(char32_t character)
{
    const std::lock_guard lock(mutex);
    if (const auto kept = glyphs_.find(character); kept != glyphs_.end())
        return kept->second;
    if (!face_) {
        static const auto nothing = std::make_shared<const Glyph>();
        return nothing;
    }

    const char32_t shown = std::max(character, U' '); // Control characters show as blanks.
    std::shared_ptr<const Glyph> glyph;
    if (FT_Face face = face_with(shown))
        glyph = std::make_shared<const Glyph>(render(face, shown));
    else if (box_)
        glyph = box_;
    else
        glyph = box_ = std::make_shared<const Glyph>(render(face_, shown));
    // A failed render is kept too, as an empty glyph, and isn't tried again until the cache is
    // cleared.
    keep(character, glyph);
    return glyph;
}

void Typeface::keep(char32_t character, const std::shared_ptr<const Glyph>& glyph)
{
    // However many characters show the box, it is one bitmap, so it adds no bytes.
    const std::size_t bytes = glyph == box_ ? 0 : glyph->coverage.size();
    if (glyphs_.size() >= most_glyphs || coverage_bytes_ + bytes > most_coverage_bytes) {
        // Glyphs that callers still hold outlive this through their shared pointers. The box stays
        // in `box_`.
        glyphs_.clear();
        coverage_bytes_ = 0;
    }
    glyphs_.emplace(character, glyph);
    coverage_bytes_ += bytes;
}

FT_Face Typeface::face_with(char32_t character)
{
    if (FT_Get_Char_Index(face_, character) != 0)
        return face_;
    for (FT_Face face : fallbacks_) {
        if (FT_Get_Char_Index(face, character) != 0)
            return face;
    }
    // Most characters that the faces at hand lack are ones that no face has, and a search for
    // each would take far longer than drawing it.
    if (!library_.covers(character))
        return nullptr;
    if (FT_Face other = library_.match(font_, character))
        return fallbacks_.emplace_back(other);
    return nullptr;
}

Glyph Typeface::render(FT_Face face, char32_t character) const
{
    // The face is shared, so another typeface may have left it at a different size.
    if (FT_Set_Pixel_Sizes(face, 0, font_.height) != FT_Err_Ok ||
        FT_Load_Char(face, character, load_flags) != FT_Err_Ok)
        return {};

    // Both styles alter the loaded glyph, so they come before rendering, and are skipped where the
    // face has the style already, or it would be applied twice.
    if (font_.bold && (face->style_flags & FT_STYLE_FLAG_BOLD) == 0)
        FT_GlyphSlot_Embolden(face->glyph);
    if (font_.italic && (face->style_flags & FT_STYLE_FLAG_ITALIC) == 0)
        FT_GlyphSlot_Oblique(face->glyph);
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != FT_Err_Ok)
        return {};
    // The face's next load overwrites its slot, so the pixels are copied out now.
    return copy_glyph(*face->glyph);
}

} // namespace platform
