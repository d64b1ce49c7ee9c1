#pragma once

#include <string_view>

/// The whole run of the recorder; or, when it is running already, the hand-over of `command_line`.
/// "auto" starts it hidden, and "record" starts a recording at once. Returns the status that the
/// process ends with: not 0 when there was no skin to start on.
[[nodiscard]] int WinMain(std::u16string_view command_line);
