#include "core/threads/YLock.h"
#include "core/threads/YMutex.h"
#include "core/threads/YSemaphore.h"

#include <new>
#include <windows.h>

namespace
{
CRITICAL_SECTION* Section(std::byte* storage)
{
    return std::launder(reinterpret_cast<CRITICAL_SECTION*>(storage));
}
} // namespace

YLock::YLock() noexcept
{
    static_assert(sizeof(CRITICAL_SECTION) <= sizeof(systemLock_));
    InitializeCriticalSection(new (systemLock_) CRITICAL_SECTION);
}

YLock::~YLock()
{
    DeleteCriticalSection(Section(systemLock_));
}

uint32_t YLock::Lock(uint32_t timeout) noexcept
{
    if (timeout == 0)
        return TryEnterCriticalSection(Section(systemLock_)) ? kLockAcquired : kLockBusy;
    EnterCriticalSection(Section(systemLock_));
    return kLockAcquired;
}

void YLock::Unlock() noexcept
{
    LeaveCriticalSection(Section(systemLock_));
}

YMutex::YMutex() noexcept : handle_(CreateMutexW(nullptr, FALSE, nullptr))
{
}

YMutex::~YMutex()
{
    if (handle_ != nullptr)
        CloseHandle(handle_);
}

uint32_t YMutex::Lock(uint32_t timeout) noexcept
{
    if (handle_ == nullptr)
        return kLockAcquired;
    const DWORD result = WaitForSingleObject(handle_, timeout);
    return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED ? kLockAcquired : kLockBusy;
}

void YMutex::Unlock() noexcept
{
    if (handle_ != nullptr)
        ReleaseMutex(handle_);
}

YSemaphore::YSemaphore() noexcept : handle_(CreateSemaphoreW(nullptr, 0, MAXLONG, nullptr))
{
}

YSemaphore::~YSemaphore()
{
    if (handle_ != nullptr)
        CloseHandle(handle_);
}

uint32_t YSemaphore::Lock(uint32_t timeout) noexcept
{
    return WaitForSingleObject(handle_, timeout) == WAIT_OBJECT_0 ? kLockAcquired : kLockBusy;
}

void YSemaphore::Unlock() noexcept
{
    ReleaseSemaphore(handle_, 1, nullptr);
}
