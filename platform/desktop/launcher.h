#pragma once

#include <functional>
#include <string>
#include <vector>

// Other programs of the desktop. None is started through a shell, so an argument may hold anything.

namespace platform {

/// Starts a program, looked up on PATH, apart from our terminal and with no input or output. Says
/// on standard error when it can't. `on_end` learns, on a thread of its own, whether the program is
/// known to have ended well: exited with status 0.
[[nodiscard]] bool spawn(const std::vector<std::string>& command, std::function<void(bool)> on_end);

struct MailComposeFields {
    std::u16string to;
    std::u16string subject;
    std::u16string body;
    std::u16string attachment; ///< A device path.
};

/// These two return at once. A program that can't be started, or fails, is told of on standard
/// error.
bool MailComposeMessage(const MailComposeFields& mail);

/// Opens http and https addresses only: the desktop's opener would run anything else it is handed.
bool open_in_browser(std::u16string_view address);

} // namespace platform
