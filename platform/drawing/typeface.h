#pragma once

#include "platform/drawing/font_library.h"

#include <cstdint>
#include <memory>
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

    /// Each character that no face has shows as the same box. Any thread may call.
    [[nodiscard]] std::shared_ptr<const Glyph> glyph(char32_t character);

private:
    /// The glyphs of the characters drawn last are kept, up to these bounds: a few thousand
    /// characters of small text, or fewer of large, and so a text of any length has those it
    /// shows often at hand without holding one of each of its characters.
    static constexpr std::size_t most_glyphs = 8192;
    static constexpr std::size_t most_coverage_bytes = std::size_t{4} << 20;

    /// Null when no face has the character.
    [[nodiscard]] FT_Face face_with(char32_t character);
    [[nodiscard]] Glyph render(FT_Face face, char32_t character) const;
    void keep(char32_t character, const std::shared_ptr<const Glyph>& glyph);

    FontLibrary& library_;
    LogicalFont font_;
    FT_Face face_;
    std::vector<FT_Face> fallbacks_; ///< Each had a character that `face_` lacks.
    int ascent_;
    int descent_ = 0;
    std::shared_ptr<const Glyph> box_; ///< Made when a character is first missing.
    std::unordered_map<char32_t, std::shared_ptr<const Glyph>> glyphs_;
    std::size_t coverage_bytes_ = 0;
};

} // namespace platform
