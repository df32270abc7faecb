#include "core/module/YMemoryFunctions.h"

#include "core/object/YException.h"

#include <algorithm>
#include <cstdlib>

namespace
{
void DoNothing()
{
}

void* Checked(void* block)
{
    if (block == nullptr)
        ThrowError("Out of memory.");
    return block;
}
} // namespace

YMemoryFunctions& GetMemoryFunctions() noexcept
{
    static YMemoryFunctions table{YMemoryAllocate, YMemoryRelease, YMemoryReallocate, DoNothing, DoNothing};
    return table;
}

void* YMemoryAllocate(uint64_t size)
{
    return Checked(std::malloc(std::max<uint64_t>(size, 1)));
}

void YMemoryRelease(void* block)
{
    if (block == nullptr)
        ThrowError("NULL cannot be released.");
    std::free(block);
}

void* YMemoryReallocate(void* block, uint64_t size)
{
    if (size == 0)
    {
        if (block != nullptr)
            GetMemoryFunctions().release(block);
        return nullptr;
    }
    if (block == nullptr)
        return GetMemoryFunctions().allocate(size);
    return Checked(std::realloc(block, size));
}
