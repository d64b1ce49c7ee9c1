#pragma once

#include <cstdint>

namespace test {

/// What this thread has taken of `operator new` since the last `reset_heap_use`, what it holds
/// of it and the most that it has held at once. Memory that a thread frees but did not take is
/// counted against it. Every test program counts, since the count replaces `operator new`.
struct HeapUse {
    std::int64_t held = 0;
    std::int64_t peak = 0;
    std::int64_t blocks = 0; ///< Taken, freed since or not.
    std::int64_t bytes = 0;  ///< In all of those blocks.
};

void reset_heap_use();
[[nodiscard]] HeapUse heap_use();

} // namespace test
