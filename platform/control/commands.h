#pragma once

#include "platform/control/control_socket.h"

#include <filesystem>
#include <optional>

namespace platform {

/// One line that says why a command failed. Empty when it did not.
using Complaint = std::string;

/// What a second start sends. It is left out of the usage.
inline constexpr std::string_view hand_over_command = "hand-over";

/// Does nothing, and so returns as soon as the device is at rest. Left out of the usage too.
inline constexpr std::string_view rest_command = "rest";

/// Carries out a command, a name and its arguments, on the window system's thread. What it sets in
/// motion is left to the message loop. Relative paths start from `working_folder`.
[[nodiscard]] Complaint run_command(const Words& command,
                                    const std::filesystem::path& working_folder);

/// The names that `key` takes, on one line.
[[nodiscard]] std::string key_names();

/// All commands with their arguments, on one line.
[[nodiscard]] std::string command_usage();

} // namespace platform
