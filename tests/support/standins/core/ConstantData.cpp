#include "core/module/ConstantData.h"

#include <functional>

// The linker defines these two, and puts the code and the constants before the variables.
extern "C" const char __executable_start[];
extern "C" const char __data_start[];

bool IsConstantData(const void* address) noexcept
{
    const std::less<const void*> isBefore;
    return !isBefore(address, __executable_start) && isBefore(address, __data_start);
}
