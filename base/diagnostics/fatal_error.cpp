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
    // The program did not do what it was started for, and whatever started it is to know.
    std::_Exit(EXIT_FAILURE);
}

} // namespace liba
