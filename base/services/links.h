#pragma once

#include <string_view>

// The ways out to the desktop's programs. Neither waits for the user.

namespace liba {

/// Opens the mail composer with the file attached. False when there is no composer.
bool mail_file(std::u16string_view path, std::u16string_view body, std::u16string_view subject,
               std::u16string_view to);

/// Shows an http or https address in the browser, and ignores any other.
void open_url(std::u16string_view url);

} // namespace liba
