#include "core/module/LibraryState.h"

#include "core/module/SystemLibrary.h"

#include <atomic>

namespace
{
std::atomic<bool> libraryUnloading = false;
void* libraryHandle = nullptr;
} // namespace

bool IsLibraryUnloading() noexcept
{
    return libraryUnloading;
}

void SetLibraryUnloading(bool unloading) noexcept
{
    libraryUnloading = unloading;
}

void* GetLibraryHandle() noexcept
{
    return libraryHandle != nullptr ? libraryHandle : system_library::GetProgramHandle();
}

void SetLibraryHandle(void* handle) noexcept
{
    libraryHandle = handle;
}
