/*
 * Replaces the C allocation functions for the whole program and keeps a running total of the bytes
 * held and its high-water mark. Each replacement hands on to the C library's allocator and books
 * the block through Taken() or Given(). MeasurePeakHeap() restarts the mark and reads it after the
 * work, so measurements must not overlap.
 */
#include "HeapPeak.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <malloc.h>

// The C library's own allocator, which every replacement below hands on to.
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* block, std::size_t size);
extern "C" void* __libc_memalign(std::size_t alignment, std::size_t size);
extern "C" void __libc_free(void* block);

namespace
{
// Constant-initialised, so allocations made before main() are counted too.
std::atomic<std::int64_t> held = 0;
std::atomic<std::int64_t> peak = 0;

void* Taken(void* block)
{
    if (block == nullptr)
        return nullptr;
    // The usable size may exceed the size asked for; Given() reads the same figure, so the two
    // cancel out.
    const auto size = static_cast<std::int64_t>(malloc_usable_size(block));
    const std::int64_t now = held.fetch_add(size, std::memory_order_relaxed) + size;
    // A failed exchange reloads `highest`: with `now` 124, a peak of 120 is raised, one of 130
    // ends the loop.
    for (std::int64_t highest = peak.load(std::memory_order_relaxed);
         now > highest && !peak.compare_exchange_weak(highest, now, std::memory_order_relaxed);)
    {
    }
    return block;
}

void Given(void* block)
{
    if (block != nullptr)
        held.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(block)), std::memory_order_relaxed);
}
} // namespace

extern "C"
{
    void* malloc(std::size_t size)
    {
        return Taken(__libc_malloc(size));
    }

    void* calloc(std::size_t count, std::size_t size)
    {
        return Taken(__libc_calloc(count, size));
    }

    void* realloc(void* block, std::size_t size)
    {
        // Booked out first, since the block's size cannot be read once realloc has released it.
        Given(block);
        void* const resized = __libc_realloc(block, size);
        // A null result for size 0 means that the block was freed, not kept.
        if (resized == nullptr && size > 0 && block != nullptr)
            Taken(block); // the old block stays
        return Taken(resized);
    }

    void free(void* block)
    {
        Given(block);
        __libc_free(block);
    }

    void* memalign(std::size_t alignment, std::size_t size)
    {
        return Taken(__libc_memalign(alignment, size));
    }

    void* aligned_alloc(std::size_t alignment, std::size_t size)
    {
        return Taken(__libc_memalign(alignment, size));
    }

    int posix_memalign(void** result, std::size_t alignment, std::size_t size)
    {
        void* const block = Taken(__libc_memalign(alignment, size));
        if (block == nullptr)
            return ENOMEM;
        *result = block;
        return 0;
    }
}

std::int64_t MeasurePeakHeap(const std::function<void()>& work)
{
    const std::int64_t start = held.load();
    peak = start;
    work();
    return peak.load() - start;
}
