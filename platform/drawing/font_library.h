#pragma once

#include "platform/drawing/font.h"
#include "platform/files/file.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace platform {

/// The desktop's font files. Each is opened when it is first needed, and stays open. FreeType reads
/// each through a `File`, never opening it itself, so that a pipe under a font's name is refused.
class FontLibrary {
public:
    FontLibrary();

    /// The face that comes closest to `font`, among those that have `character` if one is given.
    /// Null when there is none. A search among all the desktop's fonts.
    [[nodiscard]] FT_Face match(const LogicalFont& font, std::optional<char32_t> character = {});

    /// Whether any face that `match` may find has `character`: one look at what all of them have
    /// together, which is gathered on the first call.
    [[nodiscard]] bool covers(char32_t character);

private:
    template <auto release>
    struct Releaser {
        void operator()(auto* handle) const { release(handle); }
    };
    using Pattern = std::unique_ptr<FcPattern, Releaser<FcPatternDestroy>>;
    using CharacterSet = std::unique_ptr<FcCharSet, Releaser<FcCharSetDestroy>>;
    using Face = std::unique_ptr<FT_FaceRec_, Releaser<FT_Done_Face>>;
    using FontSet = std::unique_ptr<FcFontSet, Releaser<FcFontSetDestroy>>;
    using ObjectSet = std::unique_ptr<FcObjectSet, Releaser<FcObjectSetDestroy>>;

    [[nodiscard]] static Pattern describe(const LogicalFont& font,
                                          std::optional<char32_t> character);
    /// A font file, and the stream over it through which FreeType reads it.
    struct FontFile {
        File file;
        FT_StreamRec stream{};
    };
    struct OpenFace {
        std::unique_ptr<FontFile> file; ///< Declared first, so that it outlives the face.
        Face face;
        bool is_refusal_said = false;
    };

    [[nodiscard]] FT_Face open(const std::string& file, int index);
    [[nodiscard]] CharacterSet gather_coverage() const;

    std::unique_ptr<FcConfig, Releaser<FcConfigDestroy>> config_;
    std::unique_ptr<FT_LibraryRec_, Releaser<FT_Done_FreeType>> freetype_;
    std::map<std::pair<std::string, int>, OpenFace> faces_;
    std::optional<CharacterSet> coverage_;
};

} // namespace platform
