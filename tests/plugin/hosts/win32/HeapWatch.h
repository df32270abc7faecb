#pragma once

#include "core/text/YString.h"

#include <cstdint>

/// Counts what a loaded library takes from the heap, by rerouting its imports of the C heap functions and of
/// HeapAlloc and its kin through counters while the watch lives. One watch at a time.
class HeapWatch
{
public:
    explicit HeapWatch(const YString& libraryPath);
    ~HeapWatch();
    HeapWatch(const HeapWatch&) = delete;
    HeapWatch& operator=(const HeapWatch&) = delete;

    /// Since the watch began, on the thread that began it: what an audio thread would pay for.
    int GetAllocationCount() const noexcept;

    /// What the library holds now beyond what it held when the watch began, whichever thread took or gave it back.
    std::int64_t GetBytesAdded() const noexcept;
};
