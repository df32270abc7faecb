#include "core/module/SystemLibrary.h"

#include "core/text/YString.h"

#include <dlfcn.h>

// The only library there is is the test program itself, under a made-up name.
namespace system_library
{
void* Load(const YString& path)
{
    return path == GetFilePath(GetProgramHandle()) ? GetProgramHandle() : nullptr;
}

void Free(void* /*handle*/) noexcept
{
}

void* FindExport(void* handle, const char* name) noexcept
{
    return dlsym(handle, name);
}

void* GetProgramHandle() noexcept
{
    static void* const program = dlopen(nullptr, RTLD_LAZY);
    return program;
}

YString GetFilePath(void* /*handle*/)
{
    return "C:\\Plugins\\TestProgram.dll";
}

bool StartCom() noexcept
{
    return true;
}

void StopCom() noexcept
{
}
} // namespace system_library
