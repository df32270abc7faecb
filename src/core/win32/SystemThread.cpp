#include "core/threads/SystemThread.h"

#include <memory>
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

struct DetachedStart
{
    SystemThread::Procedure procedure;
    void* argument;
    HMODULE library; ///< one reference of the thread's own, given back as it ends
};

DWORD WINAPI RunDetached(void* start) noexcept
{
    const DetachedStart launch = *static_cast<DetachedStart*>(start);
    delete static_cast<DetachedStart*>(start);
    const uint32_t result = launch.procedure(launch.argument);
    // Returning would run on in code that the release may have unmapped.
    FreeLibraryAndExitThread(launch.library, result);
}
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

bool SystemThread::StartDetached(Procedure procedure, void* argument)
{
    // Allocated before the reference is taken, so that a failure to allocate cannot keep the library loaded for good.
    auto start = std::make_unique<DetachedStart>(DetachedStart{procedure, argument, nullptr});
    // The reference keeps the code of the procedure and of RunDetached() mapped, whatever the host unloads meanwhile.
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&RunDetached),
                            &start->library))
        return false;
    const HANDLE handle = CreateThread(nullptr, 0, RunDetached, start.get(), 0, nullptr);
    if (handle == nullptr)
    {
        FreeLibrary(start->library);
        return false;
    }
    start.release(); // RunDetached() owns it now
    CloseHandle(handle);
    return true;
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
