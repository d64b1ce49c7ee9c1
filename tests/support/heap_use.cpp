#include "support/heap_use.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {
thread_local test::HeapUse use;
} // namespace

// Each block is counted at the size that the allocator gave, at both ends, so that what the
// library frees without a size comes out even.
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept
{
    void* memory = std::malloc(size);
    if (memory) {
        const auto usable = static_cast<std::int64_t>(malloc_usable_size(memory));
        use.held += usable;
        use.peak = std::max(use.peak, use.held);
        use.blocks += 1;
        use.bytes += usable;
    }
    return memory;
}

[[gnu::noinline]] void* operator new(std::size_t size)
{
    if (void* memory = operator new(size, std::nothrow))
        return memory;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept
{
    use.held -= static_cast<std::int64_t>(malloc_usable_size(memory));
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, std::size_t /*size*/) noexcept
{
    operator delete(memory);
}

namespace test {

void reset_heap_use()
{
    use = {};
}

HeapUse heap_use()
{
    return use;
}

} // namespace test
