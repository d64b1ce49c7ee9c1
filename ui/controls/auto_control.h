#pragma once

#include "ui/control.h"

#include <memory>

namespace skinner {

/// Makes a control of a class that skins may name: "Auto.Button", "Auto.Frame", "Auto.Picture" or
/// "Auto.Panel". Null for any other name.
[[nodiscard]] std::unique_ptr<Control> make_auto_control(std::u16string_view class_name,
                                                         Container& parent,
                                                         std::u16string_view name,
                                                         ControlMode mode);

} // namespace skinner
