#pragma once

#include "core/events/YEvent.h"
#include "core/threads/YMutex.h"
#include "core/threads/YSemaphore.h"

#include <atomic>
#include <memory>

class SystemThread;
class YThread;

struct YOnThreadNotifyParams
{
    YThread* thread = nullptr;
    YEventProcessor* processor = nullptr;
};

/// A thread whose body is the subclass's Thread():
///
///     int32_t Thread() override
///     {
///         while (!IsTerminating())
///         {
///             DoWork();
///             WaitForWakeUp(100);
///         }
///         return 0;
///     }
///
/// The subclass calls TerminateAndWait() in its own destructor: by the time this base is destroyed, the members that
/// the body works on are gone.
class YThread : public YObject
{
public:
    enum class Priority : int32_t
    {
        Idle,
        Lowest,
        Low,
        Normal,
        High,
        Highest,
        Critical,
    };

    static constexpr int32_t kNoExitCode = -2;

    YThread();
    ~YThread() override;

    /// Creates the system thread, suspended, unless there is one. Throws YException if the system refuses.
    void Create();

    /// Withdraws a request to terminate, creates the thread if need be and lets it run.
    /// A body that has ended runs again only after Stop().
    void Start();

    /// Creates the thread if need be. Throws YException on failure.
    void SetPriority(Priority priority);

    /// Asks the body to end and wakes it. Any thread.
    void Terminate() noexcept;
    bool IsTerminating() const noexcept { return terminating_; }

    /// Waits for the thread to end, then forgets it. Returns false, changing nothing, if it is still running after
    /// the time-out or is the calling thread. While the library unloads nothing may wait, so the thread is killed.
    bool Stop(uint32_t timeout);

    void TerminateAndWait();

    /// Ends the body's current or next WaitForWakeUp(). Any thread.
    void WakeUp() noexcept { wakeUp_.Unlock(); }

    /// What the body returned, or kNoExitCode if none has returned since the last Stop().
    int32_t GetExitCode() const noexcept { return exitCode_; }

    /// With a processor set, OnThreadNotify is posted to it when the body has ended. Set it before Start().
    void SetNotifyProcessor(YEventProcessor* processor) noexcept { notifyProcessor_ = processor; }

    YEvent<YOnThreadNotifyParams> OnThreadNotify;

protected:
    /// The body. Whatever it throws ends the thread and goes no further.
    virtual int32_t Thread() { return 0; }

    /// Runs on the thread after the body has returned or thrown a YException.
    virtual void OnThreadEnd() {}

    /// For the body. Returns false after the time-out.
    bool WaitForWakeUp(uint32_t timeout) noexcept { return wakeUp_.Lock(timeout) == kLockAcquired; }

    /// Makes the object delete itself when its thread ends. Nobody may touch it after Start().
    void SetSelfDelete(bool selfDelete) noexcept { selfDelete_ = selfDelete; }

private:
    static uint32_t YThreadProc(void* thread) noexcept;
    int32_t Run();
    bool IsCallingThread() const noexcept;

    /// Stop() for a caller that holds the mutex.
    bool Join(uint32_t timeout);

    YMutex handleMutex_; ///< guards the three members below; the body never takes it
    std::unique_ptr<SystemThread> systemThread_;
    bool started_ = false;
    bool stopTimedOut_ = false;

    YSemaphore wakeUp_;
    std::atomic<bool> terminating_ = false;
    std::atomic<int32_t> exitCode_ = kNoExitCode;
    std::atomic<uint32_t> runningThreadId_ = 0; ///< 0 until the body begins
    bool selfDelete_ = false;
    YEventProcessor* notifyProcessor_ = nullptr;
};
