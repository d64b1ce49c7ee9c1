#pragma once

#include "base/files/resource.h"

namespace liba {

/// The rest of `reader`, up to `max_bytes`, as text: UTF-16LE when it is of even length and begins
/// with that byte-order mark, else the ANSI code page. Empty when the reading falls short.
[[nodiscard]] std::u16string read_text_stream_wide(ResourceReader& reader, size_t max_bytes);

} // namespace liba
