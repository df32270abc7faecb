/*
 * Counts allocations and measures peak heap use while a piece of work runs, through the malloc
 * hooks of the address or thread sanitizer. The hooks feed a count per thread and, during a watch,
 * a balance of bytes shared by all threads. Without those sanitizers the work merely runs.
 */
#include "support/Allocations.h"

#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onAllocate)(const volatile void*, size_t),
                                                         void (*onFree)(const volatile void*));
extern "C" size_t __sanitizer_get_allocated_size(const volatile void* block);

namespace
{
thread_local size_t allocations = 0;

/// Of the heap since the watch began; only while it is on.
std::atomic<bool> watching = false;
std::atomic<std::int64_t> held = 0;
std::atomic<std::int64_t> peak = 0;

void CountAllocation(const volatile void* /*block*/, size_t size)
{
    ++allocations;
    if (!watching.load(std::memory_order_relaxed))
        return;
    const std::int64_t now = held.fetch_add(static_cast<std::int64_t>(size)) + static_cast<std::int64_t>(size);
    // A failed exchange reloads the peak into highest, so the loop ends once another thread has
    // stored a higher one.
    for (std::int64_t highest = peak.load(); now > highest && !peak.compare_exchange_weak(highest, now);)
    {
    }
}

void CountRelease(const volatile void* block)
{
    if (watching.load(std::memory_order_relaxed) && block != nullptr)
        held.fetch_sub(static_cast<std::int64_t>(__sanitizer_get_allocated_size(block)));
}

bool InstallHooks()
{
    // Being static, this installs the hooks once; a second pair would count each block twice.
    static const int installed = __sanitizer_install_malloc_and_free_hooks(CountAllocation, CountRelease);
    return installed != 0;
}
} // namespace

testing::AssertionResult DoesNotAllocate(const std::function<void()>& work)
{
    if (!InstallHooks())
        return testing::AssertionFailure() << "the heap cannot be watched";

    // Only this thread's allocations count; those of threads that the work starts do not.
    const size_t before = allocations;
    work();
    const size_t count = allocations - before;
    return count == 0 ? testing::AssertionSuccess() : testing::AssertionFailure() << count << " allocations";
}

// Calls must not overlap or nest, as they share one balance and one switch.
std::optional<std::int64_t> MeasurePeakHeap(const std::function<void()>& work)
{
    if (!InstallHooks())
        return std::nullopt;

    // A block taken before and given back meanwhile lowers what is held below the start.
    held = 0;
    // Freeing an earlier 100 bytes, then allocating 60, leaves held at -40 and the peak at 0.
    peak = 0;
    watching = true;
    struct StopWatching
    {
        // Ends the watch even if the work throws.
        ~StopWatching() { watching = false; }
    } const stop;
    work();
    return peak.load();
}

#else

testing::AssertionResult DoesNotAllocate(const std::function<void()>& work)
{
    work();
    return testing::AssertionSuccess();
}

std::optional<std::int64_t> MeasurePeakHeap(const std::function<void()>& work)
{
    work();
    return std::nullopt;
}

#endif
