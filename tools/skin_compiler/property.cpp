/*
 * Tells which type of value an attribute of a skin source takes and which words it may be.
 * `find_property` first tries the endings that spell out a type, then the table of known names,
 * whose rows are lists searched by `is_among`. Both tables are constant, so lookups share no
 * changing state.
 */
#include "skin_compiler/property.h"

#include <string>

namespace skin_compiler {

namespace {

/// Each row names all the properties of its type and choices.
constexpr Property known_properties[] = {
    {"AutoSize Checked Ellipsis Enabled Fullscreen Gestures IconWidth IndentWidth ItemHeight Max "
     "MaxButtonSize Min MinButtonSize Orientation Page ScrollHeight ScrollWidth StartPosition "
     "StartPositionX StartPositionY TabOrder TrackSize Vertical Visible WantFocus Wrap ZOrder",
     Type::Integer},
    {"BorderMax BorderMin Position ScrollBorderMax ScrollBorderMin Size SizeNoButtons",
     Type::Point},
    {"Background Focus IconIncoming IconMainMemory IconOutgoing IconStorageCard Picture Progress "
     "Track TrackDisabled",
     Type::Picture},
    {"CheckedText Devices FormTemplate InputMode KindHScroll KindMax KindMin KindScroll KindSpace "
     "KindTrack PasswordChar Text",
     Type::String},
    {"AnchorX AnchorY", Type::String, "MIN_SIDE BOTH_SIDE MAX_SIDE RATIO CENTER"},
    {"HAlignment PictureHAlignment", Type::String, "LEFT CENTER RIGHT"},
    {"VAlignment PictureVAlignment", Type::String, "TOP VCENTER BOTTOM"},
    {"Cursor", Type::String,
     "ARROW HAND IBEAM SIZENESW SIZENS SIZENWSE SIZEWE WAIT SIZEALL NO HELP APPSTARTING"},
    {"Action", Type::String,
     "NOTHING CAPTION BORDER_LEFT BORDER_RIGHT BORDER_BOTTOM BORDER_TOP CORNER_BOTTOM_LEFT "
     "CORNER_BOTTOM_RIGHT CORNER_TOP_LEFT CORNER_TOP_RIGHT BUTTON_CLOSE BUTTON_MINIMIZE "
     "BUTTON_MAXIMIZE BUTTON_SYSMENU BUTTON_OK BUTTON_CANCEL BUTTON_YES BUTTON_NO_MENU"},
};

// The dot is part of the ending, so a bare "font" isn't taken for one and is looked up among the
// known names.
constexpr Property type_suffixes[] = {
    {".int", Type::Integer},     {".point", Type::Point}, {".text", Type::String},
    {".picture", Type::Picture}, {".color", Type::Color}, {".font", Type::Font},
};

} // namespace

// Blanks around both sides make only whole words match: "MIN" isn't found in "MIN_SIDE BOTH_SIDE".
// A word with a blank inside is refused first, or "LEFT CENTER" would match as two neighbours.
// Upper and lower case count as different.
bool is_among(std::string_view word, std::string_view words)
{
    const auto padded = [](std::string_view text) { return " " + std::string(text) + " "; };
    return word.find(' ') == std::string_view::npos &&
           padded(words).find(padded(word)) != std::string::npos;
}

std::optional<Property> find_property(std::string_view attribute)
{
    // The endings go first and so overrule the known type: "Position.int" is an integer, though
    // "Position" is a point. They also leave the choices empty, so "Action.text" may have any
    // value.
    for (const Property& suffix : type_suffixes) {
        if (attribute.ends_with(suffix.name))
            return Property{attribute.substr(0, attribute.size() - suffix.name.size()),
                            suffix.type};
    }
    for (const Property& row : known_properties) {
        // The result carries the attribute itself as its name, because `row.name` is the row's
        // whole list. "HAlignment" gets the type String and the choices "LEFT CENTER RIGHT".
        if (is_among(attribute, row.name))
            return Property{attribute, row.type, row.choices};
    }
    return std::nullopt;
}

} // namespace skin_compiler
