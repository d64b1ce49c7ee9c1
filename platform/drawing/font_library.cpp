#include "platform/drawing/font_library.h"

#include "platform/text/unicode.h"

namespace platform {
namespace {

/// Skins are laid out for the handheld's narrow face, so it is the same on every desktop.
std::string family_for(std::u16string_view face)
{
    if (face.empty() || equal_ignoring_case(face, LogicalFont{}.face))
        return "DejaVu Sans Condensed";
    return to_utf8(face);
}

} // namespace

FontLibrary::FontLibrary()
    : config_(FcInitLoadConfigAndFonts())
{
    FT_Library freetype = nullptr;
    if (FT_Init_FreeType(&freetype) == FT_Err_Ok)
        freetype_.reset(freetype);
}

FT_Face FontLibrary::match(const LogicalFont& font, std::optional<char32_t> character)
{
    if (!config_ || !freetype_)
        return nullptr;

    const Pattern wanted = describe(font, character);
    FcConfigSubstitute(config_.get(), wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result{};
    const Pattern found(FcFontMatch(config_.get(), wanted.get(), &result));

    FcChar8* file = nullptr;
    int index = 0;
    if (!found || FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch)
        return nullptr;
    FcPatternGetInteger(found.get(), FC_INDEX, 0, &index);

    FT_Face face = open(reinterpret_cast<const char*>(file), index);
    const bool usable =
        face && FT_IS_SCALABLE(face) && (!character || FT_Get_Char_Index(face, *character) != 0);
    return usable ? face : nullptr;
}

bool FontLibrary::covers(char32_t character)
{
    if (!coverage_)
        coverage_ = gather_coverage();
    return *coverage_ && FcCharSetHasChar(coverage_->get(), character) != FcFalse;
}

/// Of the faces that `describe` lets a match find.
FontLibrary::CharacterSet FontLibrary::gather_coverage() const
{
    if (!config_)
        return {};
    const Pattern any(FcPatternCreate());
    const ObjectSet properties(FcObjectSetBuild(FC_CHARSET, FC_SCALABLE, FC_COLOR, nullptr));
    const FontSet fonts(FcFontList(config_.get(), any.get(), properties.get()));
    CharacterSet all(FcCharSetCreate());
    for (int i = 0; fonts && all && i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        FcBool scalable = FcFalse;
        FcBool color = FcFalse;
        FcCharSet* characters = nullptr;
        FcPatternGetBool(font, FC_SCALABLE, 0, &scalable);
        FcPatternGetBool(font, FC_COLOR, 0, &color);
        if (scalable != FcFalse && color == FcFalse &&
            FcPatternGetCharSet(font, FC_CHARSET, 0, &characters) == FcResultMatch)
            FcCharSetMerge(all.get(), characters, nullptr);
    }
    return all;
}

FontLibrary::Pattern FontLibrary::describe(const LogicalFont& font,
                                           std::optional<char32_t> character)
{
    Pattern pattern(FcPatternCreate());
    const std::string family = family_for(font.face);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, font.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, font.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FcPatternAddBool(pattern.get(), FC_COLOR, FcFalse);
    if (character) {
        const CharacterSet characters(FcCharSetCreate());
        FcCharSetAddChar(characters.get(), *character);
        FcPatternAddCharSet(pattern.get(), FC_CHARSET, characters.get());
    }
    return pattern;
}

FT_Face FontLibrary::open(const std::string& file, int index)
{
    Face& face = faces_[{file, index}];
    FT_Face opened = nullptr;
    if (!face && FT_New_Face(freetype_.get(), file.c_str(), index, &opened) == FT_Err_Ok)
        face.reset(opened);
    return face.get();
}

} // namespace platform
