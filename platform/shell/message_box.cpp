#include "platform/shell/message_box.h"

#include "platform/device/device.h"
#include "platform/text/unicode.h"

namespace platform {

void MessageBox(std::u16string_view text, std::u16string_view caption)
{
    report(to_utf8(caption) + ": " + to_utf8(text));
}

} // namespace platform
