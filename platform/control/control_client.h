#pragma once

#include "platform/control/commands.h"

namespace platform {

/// Has the running device carry out `command`, a name and its arguments, and waits until it has.
/// Nothing when no device runs, or it stops before it gets to the command.
[[nodiscard]] std::optional<Complaint> send_command(const Words& command);

/// Gives `text`, in a CopyData message, to the running device's window of that class which has
/// neither parent nor owner. False when there is no such window.
[[nodiscard]] bool hand_over(std::u16string_view class_name, std::u16string_view text);

} // namespace platform
