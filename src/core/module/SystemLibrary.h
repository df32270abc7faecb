#pragma once

class YString;

/// The system's loader and COM; YLibraryReference and YModuleBase are the classes to use.
namespace system_library
{
/// Null on failure.
void* Load(const YString& path);
void Free(void* handle) noexcept;

/// Null if the library has no such export.
void* FindExport(void* handle, const char* name) noexcept;

void* GetProgramHandle() noexcept;

/// The path of a loaded library's file, as the system spells it.
YString GetFilePath(void* handle);

/// Starts COM on the calling thread. Only if that returns true may the same thread call StopCom().
bool StartCom() noexcept;
void StopCom() noexcept;
} // namespace system_library
