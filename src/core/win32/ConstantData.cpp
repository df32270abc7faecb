#include "core/module/ConstantData.h"

#include <functional>

// The linker defines these two, and puts only read-only sections between them.
extern "C" const char __data_end__[];
extern "C" const char __bss_start__[];

bool IsConstantData(const void* address) noexcept
{
    const std::less<const void*> isBefore;
    return !isBefore(address, __data_end__) && isBefore(address, __bss_start__);
}
