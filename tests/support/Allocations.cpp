#include "support/Allocations.h"

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onAllocate)(const volatile void*, size_t),
                                                         void (*onFree)(const volatile void*));

namespace
{
thread_local size_t allocations = 0;
}

testing::AssertionResult DoesNotAllocate(const std::function<void()>& work)
{
    static const int installed = __sanitizer_install_malloc_and_free_hooks(
        [](const volatile void*, size_t) { ++allocations; }, [](const volatile void*) {});
    if (installed == 0)
        return testing::AssertionFailure() << "the heap cannot be watched";

    const size_t before = allocations;
    work();
    const size_t count = allocations - before;
    return count == 0 ? testing::AssertionSuccess() : testing::AssertionFailure() << count << " allocations";
}

#else

testing::AssertionResult DoesNotAllocate(const std::function<void()>& work)
{
    work();
    return testing::AssertionSuccess();
}

#endif
