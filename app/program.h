#pragma once

#include <string_view>

/// The whole run of the recorder; or, when it is running already, the hand-over of `command_line`.
/// "auto" starts it hidden, and "record" starts a recording at once.
void WinMain(std::u16string_view command_line);
