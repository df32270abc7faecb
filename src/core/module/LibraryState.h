#pragma once

/// Set when the system detaches the library. From then on the loader lock is held, so nothing may wait for a thread.
bool IsLibraryUnloading() noexcept;
void SetLibraryUnloading(bool unloading) noexcept;

/// The system's handle of this library, as DllMain stored it; without one, that of the running program.
void* GetLibraryHandle() noexcept;
void SetLibraryHandle(void* handle) noexcept;
