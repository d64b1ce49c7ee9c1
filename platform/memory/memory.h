#pragma once

#include <cstdint>

namespace platform {

/// How many bytes of physical memory could be had without swapping. Any thread may call.
[[nodiscard]] std::uint64_t available_physical_memory();

} // namespace platform
