#pragma once

#include "platform/control/commands.h"

/// Does what the shell does when a hardware button is pressed: runs the button's command line, as
/// long as that is the recorder's. Returns once the recorder has dealt with it.
[[nodiscard]] platform::Complaint press_hardware_button(std::string_view number);
