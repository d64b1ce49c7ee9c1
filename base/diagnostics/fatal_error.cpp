#include "base/diagnostics/fatal_error.h"

#include "base/diagnostics/log.h"
#include "platform/shell/message_box.h"

#include <cstdlib>

namespace liba {

void fatal_error(std::u16string_view where, std::u16string_view message)
{
    log() << "Rivez: " << message << " @ " << where << "\n";
    log().flush();
    platform::MessageBox(message, where);
    std::_Exit(0);
}

} // namespace liba
