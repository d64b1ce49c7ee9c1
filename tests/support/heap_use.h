#pragma once

#include <cstdint>

namespace test {

/// What this thread holds of `operator new`, counted from the last `reset_peak_heap_use`, and the
/// most that it has held at once since then. Memory that a thread frees but did not take is
/// counted against it.
struct HeapUse {
    std::int64_t held = 0;
    std::int64_t peak = 0;
};

void reset_peak_heap_use();
[[nodiscard]] HeapUse heap_use();

} // namespace test
