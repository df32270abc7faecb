/*
 * Aligns blocks from the replaceable hooks; the hook that frees a block must match the one that
 * allocated it.
 */
#include "dsp/primitives/PrimMemory.h"

#include <cstdlib>

namespace
{
// The address of the raw block is kept in the word below the aligned one.
constexpr std::size_t kOverhead = sizeof(void*) + kPrimAlignment;
} // namespace

constinit PrimMemoryHooks primMemoryHooks{std::malloc, std::calloc, std::realloc, std::free};

void* PrimAlignedAlloc(std::int32_t size) noexcept
{
    if (size < 1)
    {
        return nullptr;
    }
    void* const raw = primMemoryHooks.allocate(static_cast<std::size_t>(size) + kOverhead);
    if (raw == nullptr)
    {
        return nullptr;
    }
    // Overshoots, then rounds down, leaving at least 8 bytes for the pointer: raw 1040 gives 1079,
    // less 23 is 1056.
    std::byte* block = static_cast<std::byte*>(raw) + kOverhead - 1;
    block -= reinterpret_cast<std::uintptr_t>(block) % kPrimAlignment;
    reinterpret_cast<void**>(block)[-1] = raw;
    return block;
}

void PrimAlignedFree(void* block) noexcept
{
    if (block != nullptr)
    {
        primMemoryHooks.free(static_cast<void**>(block)[-1]);
    }
}
