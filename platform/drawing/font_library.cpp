/*
 * Finds the desktop's fonts through Fontconfig and opens them with FreeType. A match turns the
 * description into a pattern, takes the closest font file and opens it, or reuses the face already
 * kept under that path and index. The library owns the faces it returns, so callers must not
 * release them. A separate set, the union of the characters of all eligible fonts, tells whether
 * any of them has a character without a search.
 */
#include "platform/drawing/font_library.h"

#include "platform/device/device.h"
#include "platform/text/unicode.h"

#include <span>

namespace platform {
namespace {

/// Skins are laid out for the handheld's narrow face, so it is the same on every desktop.
std::string family_for(std::u16string_view face)
{
    if (face.empty() || equal_ignoring_case(face, LogicalFont{}.face))
        return "DejaVu Sans Condensed";
    return to_utf8(face);
}

/// FreeType's reading of a stream: a count of 0 asks only whether the offset is within the file.
unsigned long read_font(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                        unsigned long count)
{
    const auto& file = *static_cast<const File*>(stream->descriptor.pointer);
    // The result has two meanings: for a count of 0 it is an error code, with 0 for success, and
    // otherwise it is the number of bytes read.
    if (count == 0)
        return offset <= stream->size ? 0 : 1;
    return file.read_at(static_cast<std::int64_t>(offset),
                        std::as_writable_bytes(std::span(buffer, count)));
}

} // namespace

FontLibrary::FontLibrary()
    : config_(FcInitLoadConfigAndFonts())
{
    FT_Library freetype = nullptr;
    // If this fails, `freetype_` stays null and `match` returns before it uses it. The member is
    // declared ahead of `faces_`, so the faces are released before the library they belong to.
    if (FT_Init_FreeType(&freetype) == FT_Err_Ok)
        freetype_.reset(freetype);
}

FT_Face FontLibrary::match(const LogicalFont& font, std::optional<char32_t> character)
{
    if (!config_ || !freetype_)
        return nullptr;

    const Pattern wanted = describe(font, character);
    // Both substitutions must come before the match: the first applies the configuration's rules
    // to the pattern, the second fills in what is still unset.
    FcConfigSubstitute(config_.get(), wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result{};
    const Pattern found(FcFontMatch(config_.get(), wanted.get(), &result));

    FcChar8* file = nullptr;
    int index = 0;
    if (!found || FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch)
        return nullptr;
    FcPatternGetInteger(found.get(), FC_INDEX, 0, &index);

    // The name belongs to `found`, which must live until `open` has its own copy as a string.
    FT_Face face = open(reinterpret_cast<const char*>(file), index);
    // Fontconfig returns the closest font, not one that meets every wish, so the face itself is
    // asked. Glyph index 0 means that the character is missing.
    const bool usable =
        face && FT_IS_SCALABLE(face) && (!character || FT_Get_Char_Index(face, *character) != 0);
    return usable ? face : nullptr;
}

bool FontLibrary::covers(char32_t character)
{
    // The optional records that gathering was tried, and the pointer in it whether that gave a
    // set, so a failure isn't repeated on each call.
    if (!coverage_)
        coverage_ = gather_coverage();
    return *coverage_ && FcCharSetHasChar(coverage_->get(), character) != FcFalse;
}

/// Of the faces that `describe` lets a match find.
FontLibrary::CharacterSet FontLibrary::gather_coverage() const
{
    if (!config_)
        return {};
    // An empty pattern selects every font. Only the properties named next are listed for each, so
    // one that is read below must be named there.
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
        // A font that doesn't state a property keeps the defaults above: not scalable, which
        // excludes it, and not coloured. The character set remains the font's own and is not
        // released here.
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
        // The pattern keeps its own hold on the set, so this one may go at the end of the block.
        const CharacterSet characters(FcCharSetCreate());
        FcCharSetAddChar(characters.get(), *character);
        FcPatternAddCharSet(pattern.get(), FC_CHARSET, characters.get());
    }
    return pattern;
}

FT_Face FontLibrary::open(const std::string& file, int index)
{
    // The first request creates an empty entry. Only success fills in its face, so a failed file
    // is tried again on the next call, though its refusal is reported once.
    OpenFace& face = faces_[{file, index}];
    if (face.face)
        return face.face.get();
    auto opened = File::open_host(file, OpenMode::Read);
    if (!opened) {
        if (!std::exchange(face.is_refusal_said, true))
            report(file + " is no regular file that can be read, so it is not used as a font");
        return nullptr;
    }
    // FreeType keeps the address of the stream, and the stream that of the file, so both live on
    // the heap, where moving the owner into the map doesn't move them.
    auto font = std::make_unique<FontFile>(FontFile{.file = std::move(*opened)});
    font->stream.size = static_cast<unsigned long>(font->file.size());
    font->stream.descriptor.pointer = &font->file;
    font->stream.read = read_font;
    FT_Open_Args arguments{.flags = FT_OPEN_STREAM, .stream = &font->stream};
    FT_Face made = nullptr;
    if (FT_Open_Face(freetype_.get(), &arguments, index, &made) != FT_Err_Ok)
        return nullptr;
    face.file = std::move(font);
    face.face.reset(made);
    return made;
}

} // namespace platform
