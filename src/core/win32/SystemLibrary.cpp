#include "core/module/SystemLibrary.h"

#include "core/win32/WideText.h"

#include <algorithm>
#include <windows.h>

#include <objbase.h>

namespace system_library
{
void* Load(const YString& path)
{
    std::wstring name = ToSystemText(path);
    std::ranges::replace(name, L'/', L'\\');
    return LoadLibraryW(name.c_str());
}

void Free(void* handle) noexcept
{
    FreeLibrary(static_cast<HMODULE>(handle));
}

void* FindExport(void* handle, const char* name) noexcept
{
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
}

void* GetProgramHandle() noexcept
{
    return GetModuleHandleW(nullptr);
}

YString GetFilePath(void* handle)
{
    constexpr DWORD kLongestPath = 32768;
    std::wstring path(kLongestPath, L'\0');
    path.resize(GetModuleFileNameW(static_cast<HMODULE>(handle), path.data(), kLongestPath));
    return FromSystemText(path);
}

bool StartCom() noexcept
{
    return SUCCEEDED(CoInitialize(nullptr));
}

void StopCom() noexcept
{
    CoUninitialize();
}
} // namespace system_library
