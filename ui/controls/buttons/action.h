#pragma once

#include <string_view>

namespace skinner {

/// The part that a button plays in its form, from which its behaviour on the device follows.
enum class Action {
    Nothing,
    Caption,
    BorderLeft,
    BorderRight,
    BorderBottom,
    BorderTop,
    CornerBottomLeft,
    CornerBottomRight,
    CornerTopLeft,
    CornerTopRight,
    ButtonClose,
    ButtonMinimize,
    ButtonMaximize,
    ButtonSysMenu,
    ButtonOk,
    ButtonCancel,
    ButtonYes,
    ButtonNoMenu,
};

/// Knows the names that skins use, such as "BUTTON_OK". For any other it returns false and leaves
/// `action` alone.
bool parse_action(std::u16string_view name, Action& action);

} // namespace skinner
