#pragma once

#include "platform/drawing/font_library.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace platform {

struct Glyph {
    Rect box; ///< Relative to the pen's place on the baseline.
    int advance = 0;
    std::vector<std::uint8_t> coverage; ///< One opacity for each pixel of the box.
};

/// The glyphs of one face in one size and style, each rendered once.
class Typeface {
public:
    /// The typeface lasts as long as the process. Any thread may call.
    [[nodiscard]] static Typeface& get(const LogicalFont& font);

    Typeface(FontLibrary& library, LogicalFont font);

    [[nodiscard]] bool has_face() const { return face_ != nullptr; }
    [[nodiscard]] int ascent() const { return ascent_; }
    [[nodiscard]] int descent() const { return descent_; }

    /// The glyph lasts as long as the typeface. Any thread may call.
    [[nodiscard]] const Glyph& glyph(char32_t character);

private:
    [[nodiscard]] FT_Face face_with(char32_t character);
    [[nodiscard]] Glyph render(char32_t character);

    FontLibrary& library_;
    LogicalFont font_;
    FT_Face face_;
    std::vector<FT_Face> fallbacks_; ///< Each had a character that `face_` lacks.
    int ascent_;
    int descent_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

} // namespace platform
