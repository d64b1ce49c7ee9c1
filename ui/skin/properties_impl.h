#pragma once

#include "ui/graphics/font.h"
#include "ui/graphics/picture.h"
#include "ui/skin/form_variants.h"
#include "ui/skin/skin_image.h"

namespace skinner {

/// A loaded skin: its image, its pictures and fonts at the scale that suits the screen, and the
/// choice among the variants of a form.
class PropertiesImpl {
public:
    /// An invalid skin.
    PropertiesImpl();
    /// The file is a skin, or a zip archive with a stored ".skin" entry.
    PropertiesImpl(std::u16string_view path, Size screen);

    [[nodiscard]] bool is_valid() const { return image_.header() != nullptr; }
    [[nodiscard]] bool check_version(std::u16string_view tag, Size screen) const;
    [[nodiscard]] const std::u16string& path() const { return path_; }
    [[nodiscard]] int scale() const { return scale_; }
    [[nodiscard]] const SkinImage& image() const { return image_; }

    /// These end the process when the skin is invalid or lacks what is asked for. With an empty
    /// `form`, `control` names a kind.
    [[nodiscard]] ElementNode find_form_node(std::u16string_view form) const;
    [[nodiscard]] ElementNode find_control_node(std::u16string_view form,
                                                std::u16string_view control) const;

    /// The properties that depend on the scale, or else `fallback`.
    [[nodiscard]] Point point(ElementNode node, std::u16string_view name, Point fallback) const;
    [[nodiscard]] Picture picture(ElementNode node, std::u16string_view name,
                                  const Picture& fallback) const;
    [[nodiscard]] Font font(ElementNode node, std::u16string_view name, const Font& fallback) const;

    /// What the lookups have cost since the last call.
    struct Counters {
        std::size_t comparisons = 0;
        std::size_t requests = 0;
    };
    Counters take_counters();

private:
    /// The node found last. A control reads many properties in a row.
    struct Cached {
        std::u16string name;
        ElementNode node = ElementNode::None;
    };

    [[nodiscard]] bool load_pictures_and_fonts(const SkinHeader& header, ImageFinder& finder);
    /// Counts a request, which an invalid skin doesn't survive.
    const SkinHeader& begin_request() const;
    ElementNode find_cached(Cached& cached, ElementNode root, std::u16string_view name) const;
    ElementNode select_form(std::u16string_view name) const;
    /// The forms that a choice of `name` looks at, for a person to read.
    [[nodiscard]] std::u16string list_candidates(std::u16string_view name) const;
    [[noreturn]] void report(std::u16string_view place, const std::u16string& problem) const;

    std::u16string path_;
    Size screen_;
    Size work_area_;
    int scale_ = 1;
    SkinImage image_;
    FormVariants forms_;
    std::vector<Picture> pictures_;
    std::vector<Font> fonts_;

    // A lookup changes these, although it is const: they only remember and count, so that no answer
    // depends on them, and only the UI thread looks anything up.
    mutable Cached form_;
    mutable Cached control_;
    mutable Cached kind_;
    mutable std::size_t requests_ = 0;
};

} // namespace skinner
