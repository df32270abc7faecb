#pragma once

#include <cstdint>

/// The heap functions on which a framework host and the libraries that it loads agree.
/// The record crosses library boundaries, so its layout is fixed.
struct YMemoryFunctions
{
    void* (*allocate)(uint64_t size);
    void (*release)(void* block);
    void* (*reallocate)(void* block, uint64_t size);
    void (*firstHook)();  ///< for the host; this library never calls it
    void (*secondHook)(); ///< likewise
};

/// The table in force. It holds the three functions below until a framework host overwrites it, before any other use.
YMemoryFunctions& GetMemoryFunctions() noexcept;

/// Never null: throws YException when memory has run out.
[[nodiscard]] void* YMemoryAllocate(uint64_t size);

/// Throws YException for null.
void YMemoryRelease(void* block);

/// A null block is allocated; a size of 0 releases the block and gives null. Both go through the table in force.
[[nodiscard]] void* YMemoryReallocate(void* block, uint64_t size);
