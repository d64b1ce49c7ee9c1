#pragma once

#include "base/diagnostics/text_stream.h"

namespace liba {

/// The diagnostic log. It goes to "%app_full_name%.txt" while the value "Log" of the program's
/// registry key is not 0, and nowhere otherwise. Each call looks at that value, and the lines go on
/// at the end of the file whenever logging is switched on. Any thread may call, and may keep the
/// result.
TextOStream& log();

} // namespace liba
