#pragma once

#include "base/text/string_translator.h"
#include "ui/geometry.h"
#include "ui/graphics/font.h"
#include "ui/graphics/picture.h"
#include "ui/skin/skin_image.h"
#include "ui/system/cursor.h"

#include <memory>
#include <string>
#include <string_view>

namespace skinner {

class PropertiesImpl;

/// A skin and its language table: where every form and control gets its look and its texts.
///
/// A getter returns `fallback` when the property is absent. It ends the process when the skin is
/// invalid or lacks the form, the control or the kind, so check a skin before building forms on it.
/// With an empty `form`, `control` names a kind; the empty kind has no properties.
///
/// Outlives the forms built on it. UI thread only, getters included.
class Properties {
public:
    /// An invalid skin and an empty language table, to be replaced later.
    Properties();
    /// The skin at `path`, at the scale that suits `screen`. One that doesn't load is invalid.
    Properties(std::u16string_view path, Size screen);
    ~Properties();

    /// These reload the forms built on this object, in place.
    void set_skin(std::u16string_view path, Size screen);
    /// Shares the table of `language`, which is not read again.
    void set_skin_and_language(std::u16string_view skin_path,
                               const liba::StringTranslator& language, Size screen);
    /// False, with the old table kept, when the file doesn't load.
    bool set_language(std::u16string_view path);
    void refresh_skin();

    [[nodiscard]] bool is_valid() const;
    /// Whether the skin is valid and made for this edition, `tag` and `screen`. An empty tag and a
    /// screen of 0 x 0 match any.
    [[nodiscard]] bool check_version(std::u16string_view tag, Size screen) const;

    [[nodiscard]] std::u16string language_path() const;
    [[nodiscard]] const liba::StringTranslator& language() const { return language_; }
    /// The language's text for `key`, or else the key itself.
    [[nodiscard]] std::u16string translate(std::u16string_view key) const;
    [[nodiscard]] std::u16string translate_or(std::u16string_view key,
                                              std::u16string_view fallback) const;

    using Name = std::u16string_view;

    [[nodiscard]] int get_int(Name form, Name control, Name property, int fallback) const;
    [[nodiscard]] int get_scaled_int(Name form, Name control, Name property, int fallback) const;
    [[nodiscard]] Point get_scaled_point(Name form, Name control, Name property,
                                         Point fallback) const;
    [[nodiscard]] Color get_color(Name form, Name control, Name property, Color fallback) const;
    /// A stored text that is a key of the language table is translated.
    [[nodiscard]] std::u16string get_string(Name form, Name control, Name property,
                                            std::u16string_view fallback) const;
    [[nodiscard]] Cursor get_cursor(Name form, Name control, Name property, Cursor fallback) const;
    [[nodiscard]] Picture get_picture(Name form, Name control, Name property,
                                      const Picture& fallback) const;
    [[nodiscard]] Font get_font(Name form, Name control, Name property, const Font& fallback) const;

    /// Properties of the variant of `form` that suits this device best. Points are scaled.
    [[nodiscard]] int get_form_int(Name form, Name property, int fallback) const;
    [[nodiscard]] Point get_form_point(Name form, Name property, Point fallback) const;
    [[nodiscard]] Picture get_form_picture(Name form, Name property, const Picture& fallback) const;

    [[nodiscard]] int auto_control_count(Name form) const;
    /// Empty names for an index outside the list.
    [[nodiscard]] AutoControl auto_control(Name form, int index) const;

private:
    std::unique_ptr<PropertiesImpl> impl_;
    liba::StringTranslator language_;
};

} // namespace skinner
