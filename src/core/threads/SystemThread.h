#pragma once

#include <cstdint>
#include <memory>
#include <optional>

/// Suspends the calling thread.
void YSleep(uint32_t milliseconds) noexcept;

/// Offers the rest of the calling thread's time slice to another thread.
void YieldThread() noexcept;

/// Identifies the calling thread; never 0.
uint32_t CurrentThreadId() noexcept;

/// A thread of the operating system; YThread is the class to build on.
/// Destroying the object lets go of the thread without ending it.
class SystemThread
{
public:
    using Procedure = uint32_t (*)(void* argument);

    /// Returns null if the system refuses.
    static std::unique_ptr<SystemThread> CreateSuspended(Procedure procedure, void* argument);

    /// Runs `procedure` on a thread that nobody waits for, and returns false if the system refuses (the argument then
    /// stays the caller's). The thread keeps the library that holds the procedure loaded until it ends, so a host may
    /// unload the library while the procedure is still at work. The procedure owns everything that it touches.
    static bool StartDetached(Procedure procedure, void* argument);

    virtual ~SystemThread() = default;

    /// Lets the thread begin; harmless when it already has.
    virtual void Resume() = 0;

    /// `priority` is on the system's scale, from -15 (idle) to 15 (time critical).
    virtual bool SetPriority(int priority) = 0;

    /// Returns whether the thread ended within the time-out.
    virtual bool Wait(uint32_t timeout) = 0;

    /// Ends the thread wherever it is, without unwinding its stack.
    virtual void Kill() = 0;
};

/// The system's thread-local storage; YThreadLocalSlot is the class to use.
namespace thread_storage
{
std::optional<uint32_t> Allocate() noexcept;
void Free(uint32_t index) noexcept;
uintptr_t Get(uint32_t index) noexcept;
void Set(uint32_t index, uintptr_t value) noexcept;
} // namespace thread_storage
