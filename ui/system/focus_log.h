#pragma once

#include "platform/messages/message.h"

#include <string_view>

namespace skinner {

/// Logs a SetFocus or KillFocus of a Smartphone, each line behind `prefix`. `other_is_ours` tells
/// whether the focus stays within the form.
void log_focus_change(std::u16string_view prefix, const platform::Message& message,
                      bool other_is_ours);

} // namespace skinner
