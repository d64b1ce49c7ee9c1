#pragma once

#include "platform/registry/registry.h"

#include <map>

namespace platform {

struct LessIgnoringCase {
    using is_transparent = void;
    bool operator()(std::u16string_view a, std::u16string_view b) const;
};

using RegistryValues = std::map<std::u16string, RegistryValue, LessIgnoringCase>;
using RegistryKeys = std::map<std::u16string, RegistryValues, LessIgnoringCase>;

/// Reads the registry's text. A line that makes no sense is passed over.
[[nodiscard]] RegistryKeys parse_registry(std::string_view text);

[[nodiscard]] std::string format_registry(const RegistryKeys& keys);

} // namespace platform
