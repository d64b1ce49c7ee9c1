/*
 * Passes mail and web requests on to the desktop's launcher, giving the message its own copies of
 * the texts.
 */
#include "base/services/links.h"

#include "base/files/path.h"
#include "platform/desktop/launcher.h"

namespace liba {

bool mail_file(std::u16string_view path, std::u16string_view body, std::u16string_view subject,
               std::u16string_view to)
{
    // Only the attachment is converted, since it alone names a file.
    return platform::MailComposeMessage({.to = std::u16string(to),
                                         .subject = std::u16string(subject),
                                         .body = std::u16string(body),
                                         .attachment = system_path(path)});
}

void open_url(std::u16string_view url)
{
    platform::open_in_browser(url);
}

} // namespace liba
