#include "core/threads/SystemThread.h"

#include <process.h>
#include <windows.h>

namespace
{
class Win32Thread final : public SystemThread
{
public:
    explicit Win32Thread(HANDLE handle) : handle_(handle) {}
    ~Win32Thread() override { CloseHandle(handle_); }

    void Resume() override { ResumeThread(handle_); }
    bool SetPriority(int priority) override { return SetThreadPriority(handle_, priority) != FALSE; }
    bool Wait(uint32_t timeout) override { return WaitForSingleObject(handle_, timeout) == WAIT_OBJECT_0; }
    void Kill() override { TerminateThread(handle_, MAXDWORD); }

private:
    HANDLE handle_;
};
} // namespace

void YSleep(uint32_t milliseconds) noexcept
{
    Sleep(milliseconds);
}

void YieldThread() noexcept
{
    SwitchToThread();
}

uint32_t CurrentThreadId() noexcept
{
    return GetCurrentThreadId();
}

std::unique_ptr<SystemThread> SystemThread::CreateSuspended(Procedure procedure, void* argument)
{
    const uintptr_t handle = _beginthreadex(nullptr, 0, procedure, argument, CREATE_SUSPENDED, nullptr);
    if (handle == 0)
        return nullptr;
    return std::make_unique<Win32Thread>(reinterpret_cast<HANDLE>(handle));
}

namespace thread_storage
{
std::optional<uint32_t> Allocate() noexcept
{
    const DWORD index = TlsAlloc();
    if (index == TLS_OUT_OF_INDEXES)
        return std::nullopt;
    return index;
}

void Free(uint32_t index) noexcept
{
    TlsFree(index);
}

uintptr_t Get(uint32_t index) noexcept
{
    return reinterpret_cast<uintptr_t>(TlsGetValue(index));
}

void Set(uint32_t index, uintptr_t value) noexcept
{
    TlsSetValue(index, reinterpret_cast<void*>(value));
}
} // namespace thread_storage
