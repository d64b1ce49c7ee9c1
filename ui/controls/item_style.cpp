#include "ui/controls/item_style.h"

namespace skinner {

ItemStyle ItemStyle::load(const Control& control, std::u16string_view name,
                          const ItemStyle& fallback)
{
    return {control.get_picture(name, fallback.picture), control.get_font(name, fallback.font),
            control.get_color(name, fallback.color)};
}

ButtonStates ButtonStates::load(const Control& control, const std::u16string& prefix)
{
    const ItemStyle normal = ItemStyle::load(control, prefix + u"Normal", {});
    return {normal, ItemStyle::load(control, prefix + u"Pressed", normal),
            ItemStyle::load(control, prefix + u"Highlighted", normal),
            ItemStyle::load(control, prefix + u"Disabled", normal)};
}

Borders Borders::load(const Control& control, const std::u16string& prefix)
{
    const Point min = control.get_scaled_point(prefix + u"BorderMin");
    return {min, control.get_scaled_point(prefix + u"BorderMax", min)};
}

Alignment Alignment::load(const Control& control, const std::u16string& prefix)
{
    Alignment alignment;
    parse_halignment(control.get_string(prefix + u"HAlignment"), alignment.horizontal);
    parse_valignment(control.get_string(prefix + u"VAlignment"), alignment.vertical);
    return alignment;
}

} // namespace skinner
